// The export window: the name a new definition takes among the saved ones, the run check box for a job
// with nothing to export, and on the test display the saved definition chosen, the way back to a new one
// and a run without saving that writes the file and leaves the reports folder as it was.

#include "exchange/exports/SelectionExportWindow.h"
#include "exchange/exports/tests/ExportTestKit.h"

#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "controls/tests/SheetScript.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>

#include <string>
#include <vector>

namespace exporttest {
namespace {

class SelectionExportWindowTest : public ExportTest {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ExportTest::SetUp();
    }
    void saveDefinition(const char* name, int kind, std::vector<int> fields)
    {
        ExportSettings saved(kind, name);
        for (int id : fields)
            column(saved, id);
        saved.setOutputFile(folder.path.plus(name).plus(".TXT").c_str());
        ASSERT_EQ(saved.save(), 1);
    }
    std::vector<std::string> reportsFolder() const
    {
        CursorList<String> names;
        ListFolder(reports.c_str(), "*", ListFiles, names);
        std::vector<std::string> out;
        for (int i = 0; i < names.count(); ++i)
            out.push_back(names.at(i).c_str());
        return out;
    }
};

TEST_F(SelectionExportWindowTest, NewDefinitionTakesTheFirstFreeName)
{
    EXPECT_STREQ(FirstFreeExportName(ExportKindItem).c_str(), "DBOUT000");
    saveDefinition("DBOUT000", ExportKindItem, {ItemName});
    saveDefinition("DBOUT001", ExportKindItem, {ItemName});
    saveDefinition("DBOUT002", ExportKindNest, {SheetName});
    EXPECT_STREQ(FirstFreeExportName(ExportKindItem).c_str(), "DBOUT002");
    EXPECT_STREQ(FirstFreeExportName(ExportKindNest).c_str(), "DBOUT000");

    addItem("A", 1);
    SelectionExportWindow items(nullptr, &job, {}, ExportKindItem);
    EXPECT_STREQ(items.definition.name.c_str(), "DBOUT002");
    EXPECT_EQ(items.runFlag, 1);
    // Nothing to export: a nest export of a job without sheets starts with the run cleared.
    SelectionExportWindow nests(nullptr, &job, {}, ExportKindNest);
    EXPECT_EQ(nests.runFlag, 0);
    SelectionExportWindow none(nullptr, nullptr, {}, ExportKindJob);
    EXPECT_EQ(none.runFlag, 0);

    const std::vector<SavedExportDefinition> listed = ListExportDefinitions(ExportKindItem);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_STREQ(listed[1].name.c_str(), "DBOUT001");
    // The catalogue the column page offers: its groups' titles and entries.
    const int* table = ExportCatalogueTable(ExportKindNest);
    EXPECT_EQ(table[0], 768);
    EXPECT_EQ(table[2], 45);
    EXPECT_STREQ(SelectionExportWindow::caption(ExportKindNest).c_str(), "Export (Nest Sheets)");
}

// Real clicks: the window opens on the saved definition, a click on "new" brings the DBOUT name back and
// keeps the saved columns, "do not save" and OK write the export and leave the reports folder alone.
TEST_F(SelectionExportWindowTest, RunWithoutSavingOnScreen)
{
    saveDefinition("ITEMS", ExportKindItem, {ItemName, ItemQuantity});
    addItem("A", 2);
    addItem("B", 3);
    const std::vector<std::string> before = reportsFolder();
    SelectionExportWindow window(nullptr, &job, {1}, ExportKindItem);
    std::string listed, caption, nameAfterNew, nameOnSavePage;
    RunSheet(window,
             {Once([&] {
                  HWND page = window.page(0)->handle();
                  char text[64] = "";
                  GetDlgItemTextA(page, ExportLoadPage::ItemList, text, sizeof text);
                  listed = text;
                  GetWindowTextA(window.handle(), text, sizeof text);
                  caption = text;
                  SaveScreenshot("export-window-load-page");
                  QueueClickOnItem(page, ExportLoadPage::ItemNew);
              }),
              [&] { return IsDlgButtonChecked(window.page(0)->handle(), ExportLoadPage::ItemNew) == BST_CHECKED; },
              Once([&] {
                  nameAfterNew = window.definition.name.c_str();
                  window.selectPage(2, true);
              }),
              Once([&] {
                  HWND page = window.page(2)->handle();
                  char text[64] = "";
                  GetDlgItemTextA(page, ExportSavePage::ItemName, text, sizeof text);
                  nameOnSavePage = text;
                  QueueClickOnItem(page, ExportSavePage::ItemDoNotSave);
              }),
              [&] {
                  return IsDlgButtonChecked(window.page(2)->handle(), ExportSavePage::ItemDoNotSave) == BST_CHECKED;
              },
              Once([&] { SaveScreenshot("export-window-save-page"); })},
             PSBTN_OK);
    EXPECT_EQ(listed, "ITEMS");
    EXPECT_EQ(caption, "Export (Job Items)");
    EXPECT_EQ(nameAfterNew, "DBOUT000");
    EXPECT_EQ(nameOnSavePage, "DBOUT000");
    EXPECT_EQ(window.saveFlag, 0);
    ASSERT_TRUE(window.allAccepted());
    EXPECT_EQ(window.finish(), 1);
    // The saved definition's columns and file; only the selected item.
    EXPECT_EQ(read(folder.path.plus("ITEMS.TXT")), "\"Name\",\"Quantity\",\r\n\"B\",3,\r\n");
    EXPECT_EQ(reportsFolder(), before);
}

// The window's OK on a job whose name names no file (a device): nothing was written and nothing shown; now the
// user is told which file could not be written.
TEST_F(SelectionExportWindowTest, AnExportThatWritesNoFileNamesIt)
{
    addItem("A", 2);
    job.header.name = "AUX.txt";
    SelectionExportWindow window(nullptr, &job, {}, ExportKindItem);
    column(window.definition, ItemName);
    window.definition.setOutputFolder(folder.path.c_str(), "TXT");
    window.saveFlag = 0;
    window.runFlag = 1;
    messages.shown().clear();
    EXPECT_EQ(window.finish(), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find(folder.path.plus("AUX.txt.TXT").c_str()), std::string::npos) << messages[0].text;
    CursorList<String> written;
    ListFolder(folder.path.c_str(), "*.TXT", ListFiles, written);
    EXPECT_EQ(written.count(), 0) << "nothing written, and no device opened";
}

} // namespace
} // namespace exporttest
