// A machine definition's modify page and materials page on the test display, driven by control id: the
// tool list ticked from a stored stem (its type too), the enabling by the page switches, the pairs the
// material table knows kept and moved between the lists, and what apply stores. With SCREENSHOT_DIR set
// each page is photographed.

#include "MachineScreenKit.h"

#include "controls/PropertySheet.h"
#include "database/Setup.h"
#include "tables/machines/DefinitionPages.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <prsht.h>

#include <string>
#include <vector>

using namespace machinetest;

namespace {

class DefinitionPagesOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();
        Machine machine;
        machine.name = "Plasma";
        for (const char* stem : {"CT1", "CT10", "MT1"}) {
            auto* table = new ToolTable(std::string(stem) == "CT1" ? "Plasma" : std::string(stem) == "CT10" ? "Plasma fine" : "Marker");
            table->stem = stem;
            machine.toolTables.insertAt(table);
        }
        ASSERT_EQ(machine.saveToFolder(true), 1);
        ASSERT_GE(db->loadMachines(), 1);
        definition.name = "Import";
    }
    Machine definition;
};

TEST_F(DefinitionPagesOnScreen, AStoredStemTicksItsTypeAndTheModifySwitchRestsTheOtherControls)
{
    definition.modifyImportOn = 0;
    definition.importToolList = "CT10";
    definition.importOption79 = 0;
    db->setup().defaultLayer = "MT1";
    PropertySheet sheet(&host, "Definition", PSH_NOAPPLYNOW, false);
    auto* page = new DefinitionModifyPage(&sheet, definition);
    sheet.addPage(page);
    std::vector<std::string> lines;
    std::vector<int> ticks;
    bool restWhileOff = false, reportsWhileOff = false, sizeWithoutReports = true, sizeWithReport = false;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr && IsWindowVisible(page->handle()); });
    script.then([&] {
        HWND h = page->handle();
        HWND list = GetDlgItem(h, DefinitionModifyPage::ItemTools);
        lines = ListLines(h, DefinitionModifyPage::ItemTools);
        for (int i = 0; i < int(lines.size()); ++i)
            ticks.push_back(int(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0)));
        restWhileOff = !ItemOn(h, DefinitionModifyPage::ItemTools) && !ItemOn(h, DefinitionModifyPage::ItemShortLeads) &&
                       !ItemOn(h, DefinitionModifyPage::ItemHoleTool) && !ItemOn(h, DefinitionModifyPage::ItemHoleSize);
        reportsWhileOff = ItemOn(h, DefinitionModifyPage::ItemIdentical) && ItemOn(h, DefinitionModifyPage::ItemMirrored);
        SendMessageA(GetDlgItem(h, DefinitionModifyPage::ItemOn), BM_CLICK, 0, 0);
        sizeWithoutReports = ItemOn(h, DefinitionModifyPage::ItemHoleSize);
        SendMessageA(GetDlgItem(h, DefinitionModifyPage::ItemMirrored), BM_CLICK, 0, 0);
        sizeWithReport = ItemOn(h, DefinitionModifyPage::ItemHoleSize);
        // The type line of marking tools ticked as well.
        for (int i = 0; i < int(lines.size()); ++i)
            if (lines[std::size_t(i)] == "Default Marking tool")
                SendMessageA(list, LB_SETITEMDATA, WPARAM(i), 1);
        SaveScreenshot("definition_modify_page");
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Default Cutting tool");
    EXPECT_EQ(lines[1], "   Plasma");
    EXPECT_EQ(lines[2], "   Plasma fine");
    EXPECT_EQ((std::vector<int>{ticks[0], ticks[1], ticks[2]}), (std::vector<int>{1, 0, 1}))
        << "CT10 ticks its type and itself, not CT1";
    EXPECT_TRUE(restWhileOff) << "modification off: only the two report boxes stay";
    EXPECT_TRUE(reportsWhileOff);
    EXPECT_FALSE(sizeWithoutReports) << "the hole size goes with a report box";
    EXPECT_TRUE(sizeWithReport);
    EXPECT_EQ(definition.modifyImportOn, 1);
    EXPECT_EQ(definition.importOption80, 1);
    EXPECT_STREQ(definition.importToolList.c_str(), "CT,CT10,MT") << "the ticked lines in list order";
    EXPECT_STREQ(definition.importToolStem.c_str(), "MT1") << "an empty stem starts as the set-up's default";
}

TEST_F(DefinitionPagesOnScreen, OnlyPairsTheMaterialTableKnowsAreChosenAndMovedPairsAreStored)
{
    TestMaterialTable materials({{"Steel", {{1.0, 20}, {1.5, 16}}}, {"Alu", {{2.0, 14}}}});
    definition.rectangleTestOn = 0;
    definition.rectangleTestMaterials.add("steel", 1.0);
    definition.rectangleTestMaterials.add("Copper", 3.0);
    PropertySheet sheet(&host, "Definition", PSH_NOAPPLYNOW, false);
    auto* page = new DefinitionMaterialsPage(&sheet, definition);
    sheet.addPage(page);
    std::vector<std::string> chosen, offered, chosenAfter;
    bool restWhileOff = false, listsOn = false, listsOffForAll = false;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr && IsWindowVisible(page->handle()); });
    script.then([&] {
        HWND h = page->handle();
        chosen = ListLines(h, DefinitionMaterialsPage::ItemChosen);
        offered = ListLines(h, DefinitionMaterialsPage::ItemOffered);
        restWhileOff = !ItemOn(h, DefinitionMaterialsPage::ItemOffered) && !ItemOn(h, DefinitionMaterialsPage::ItemFill) &&
                       !ItemOn(h, DefinitionMaterialsPage::ItemAllMaterials);
        SendMessageA(GetDlgItem(h, DefinitionMaterialsPage::ItemTestOn), BM_CLICK, 0, 0);
        listsOn = ItemOn(h, DefinitionMaterialsPage::ItemOffered) && ItemOn(h, DefinitionMaterialsPage::ItemChoose) &&
                  ItemOn(h, DefinitionMaterialsPage::ItemGiveBack);
        SendDlgItemMessageA(h, DefinitionMaterialsPage::ItemOffered, LB_SETSEL, TRUE, 1);
        ClickItem(h, DefinitionMaterialsPage::ItemChoose);
        chosenAfter = ListLines(h, DefinitionMaterialsPage::ItemChosen);
        SaveScreenshot("definition_materials_page");
        SendMessageA(GetDlgItem(h, DefinitionMaterialsPage::ItemAllMaterials), BM_CLICK, 0, 0);
        listsOffForAll = !ItemOn(h, DefinitionMaterialsPage::ItemOffered) && !ItemOn(h, DefinitionMaterialsPage::ItemChosen) &&
                         ItemOn(h, DefinitionMaterialsPage::ItemFill);
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(chosen, (std::vector<std::string>{"Steel 20"})) << "Copper 3.0 is not in the table";
    EXPECT_EQ(offered, (std::vector<std::string>{"Steel 16", "Alu 14"}));
    EXPECT_TRUE(restWhileOff);
    EXPECT_TRUE(listsOn);
    EXPECT_EQ(chosenAfter, (std::vector<std::string>{"Steel 20", "Alu 14"}));
    EXPECT_TRUE(listsOffForAll) << "every material: no lists";
    EXPECT_EQ(definition.rectangleTestOn, 1);
    EXPECT_EQ(definition.rectangleTestAllMaterials, 1);
    String name;
    double thickness = 0;
    std::vector<std::pair<std::string, double>> stored;
    for (bool more = definition.rectangleTestMaterials.first(name, thickness); more;
         more = definition.rectangleTestMaterials.next(name, thickness))
        stored.emplace_back(name.c_str(), thickness);
    EXPECT_EQ(stored, (std::vector<std::pair<std::string, double>>{{"Steel", 1.0}, {"Alu", 2.0}}));
}

}  // namespace
