// The printer settings page in a system property sheet on the test display, driven through the sheet's
// modal loop: unit changes converting the margins, a page that may not edit, and Cancel after a printer
// change putting the definition file back (or removing a file the page made). With SCREENSHOT_DIR set the
// page is photographed.

#include "layouts/PagePanel.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrinterPage.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

namespace {

class PrinterPageOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ASSERT_TRUE(InstallTestPrinters());
    }

    // Runs the page made by make in a system sheet; the steps run once its window is up, then the sheet is
    // closed with the button.
    void runSheet(const std::function<PrinterPage*(PropertySheet*)>& make,
                  const std::function<void(PrinterPage*)>& steps, int button)
    {
        ControlHost host;
        PropertySheet sheet(&host, "Printer", PSH_NOAPPLYNOW, false);
        PrinterPage* page = make(&sheet);
        sheet.addPage(page);
        HWND window = nullptr;
        ModalScript script;
        script.then([&] { return sheet.handle() && page->handle() && page->previewPanel(); })
            .then([&] {
                steps(page);
                window = sheet.handle();
                sheet.pressButton(button);
                return true;
            })
            // A sheet that stays open (the page refused OK) is ended when the script runs out of time.
            .then([&] { return !IsWindow(window); });
        script.start();
        sheet.run(1);
        EXPECT_FALSE(script.timedOut());
        EXPECT_FALSE(IsWindow(window)) << "the sheet closed with the button";
    }

    static void click(PrinterPage* page, int item)
    {
        SendMessageA(GetDlgItem(page->handle(), item), BM_CLICK, 0, 0);
    }
    static void choosePrinter(PrinterPage* page, const char* name)
    {
        HWND list = GetDlgItem(page->handle(), PrinterPage::ItemPrinter);
        const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name));
        ASSERT_GE(index, 0) << name;
        SendMessageA(list, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(PrinterPage::ItemPrinter, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }
    static std::string fieldText(PrinterPage* page, int item)
    {
        return WindowText(GetDlgItem(page->handle(), item));
    }

    ScratchFolder folder;
};

TEST_F(PrinterPageOnScreen, UnitChangesConvertTheMarginsAndOkWritesThemBack)
{
    PrinterDC target(static_cast<const PrinterDC*>(nullptr));
    target.marginUnits = MarginHundredthsInch;
    target.marginLeft = 100;
    target.marginRight = 200;
    target.marginTop = 300;
    target.marginBottom = 1.0 / 3.0;
    struct Seen {
        double left, right, top, bottom;
        int unit;
    } toMm{}, back{}, same{};
    auto seen = [&](PrinterPage* page, Seen& s) {
        PrinterDC* d = page->definition();
        s = {d->marginLeft, d->marginRight, d->marginTop, d->marginBottom, d->marginUnits};
    };
    std::string leftShown;
    runSheet([&](PropertySheet* sheet) { return new PrinterPage(sheet, &target, true); },
        [&](PrinterPage* page) {
            click(page, PrinterPage::ItemTenthsMm);
            seen(page, toMm);
            leftShown = fieldText(page, PrinterPage::ItemLeft);
            SaveScreenshot("printer-page");
            click(page, PrinterPage::ItemHundredthsInch);
            seen(page, back);
            click(page, PrinterPage::ItemHundredthsInch);
            seen(page, same);
            SetWindowTextA(GetDlgItem(page->handle(), PrinterPage::ItemRight), "55.5");
        },
        PSBTN_OK);

    EXPECT_EQ(toMm.unit, MarginTenthsMm);
    EXPECT_NEAR(toMm.left, 254.0, 1e-9);
    EXPECT_NEAR(toMm.right, 508.0, 1e-9);
    EXPECT_NEAR(toMm.top, 762.0, 1e-9);
    EXPECT_NEAR(toMm.bottom, 2.54 / 3.0, 1e-12);
    EXPECT_EQ(leftShown, "254.0");
    EXPECT_EQ(back.unit, MarginHundredthsInch);
    EXPECT_NEAR(back.left, 100.0, 1e-9);
    EXPECT_NEAR(back.bottom, 1.0 / 3.0, 1e-12) << "full precision kept while the text is unchanged";
    EXPECT_EQ(same.left, back.left);
    EXPECT_EQ(same.bottom, back.bottom);
    EXPECT_EQ(same.unit, back.unit);
    // OK copies the edited definition into the caller's.
    EXPECT_EQ(target.marginUnits, MarginHundredthsInch);
    EXPECT_NEAR(target.marginLeft, 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(target.marginRight, 55.5);
}

TEST_F(PrinterPageOnScreen, NotEditableDisablesMarginsAndUnitButNotThePrinter)
{
    PrinterDC target(static_cast<const PrinterDC*>(nullptr));
    std::vector<std::pair<int, bool>> enabled;
    runSheet([&](PropertySheet* sheet) { return new PrinterPage(sheet, &target, false); },
        [&](PrinterPage* page) {
            for (int item : {PrinterPage::ItemLeft, PrinterPage::ItemRight, PrinterPage::ItemTop, PrinterPage::ItemBottom,
                             PrinterPage::ItemTenthsMm, PrinterPage::ItemHundredthsInch, PrinterPage::ItemPrinter,
                             PrinterPage::ItemSetup})
                enabled.emplace_back(item, IsWindowEnabled(GetDlgItem(page->handle(), item)) != 0);
        },
        PSBTN_CANCEL);
    for (const auto& [item, on] : enabled) {
        const bool printerControl = item == PrinterPage::ItemPrinter || item == PrinterPage::ItemSetup;
        EXPECT_EQ(on, printerControl) << item;
    }
}

TEST_F(PrinterPageOnScreen, CancelAfterAPrinterChangePutsTheDefinitionBack)
{
    struct Case {
        const char* what;
        bool existing;
    } cases[] = {{"an existing definition", true}, {"a new definition", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const String path = folder / "report.prd";
        DeleteFileA(path.c_str());
        std::string before = "<missing>";
        if (c.existing) {
            PrinterDC original(path.c_str());
            original.marginLeft = 33;
            ASSERT_EQ(original.selectPrinter(TestPrinterA), 1);
            before = ReadBytes(path.c_str());
        }
        std::string during;
        runSheet([&](PropertySheet* sheet) { return new PrinterPage(sheet, path.c_str(), true); },
            [&](PrinterPage* page) {
                choosePrinter(page, TestPrinterB);
                during = ReadBytes(path.c_str());
            },
            PSBTN_CANCEL);
        EXPECT_NE(during.find(TestPrinterB), std::string::npos) << "choosing a printer rewrites the file";
        EXPECT_EQ(ReadBytes(path.c_str()), before);
        EXPECT_FALSE(FileExists((folder / "report.pbk").c_str()));
    }
}

TEST_F(PrinterPageOnScreen, AStaleBackupIsReplacedAndAFailedBackupNeverCostsTheFile)
{
    const String path = folder / "labels.prd";
    const String backup = folder / "labels.pbk";
    {
        PrinterDC original(path.c_str());
        ASSERT_EQ(original.selectPrinter(TestPrinterA), 1);
    }
    const std::string before = ReadBytes(path.c_str());

    WriteBytes(backup.c_str(), "left over from an earlier run");
    {
        PropertySheet sheet(nullptr, "Printer", 0, false);
        sheet.addPage(new PrinterPage(&sheet, path.c_str(), true));
        EXPECT_EQ(ReadBytes(backup.c_str()), before);
    }

    // A backup that cannot be made (a folder holds its name): Cancel keeps the file as it now is.
    DeleteFileA(backup.c_str());
    ASSERT_TRUE(CreateDirectoryA(backup.c_str(), nullptr));
    auto makePage = [&](PropertySheet* sheet) { return new PrinterPage(sheet, path.c_str(), true); };
    runSheet(makePage, [&](PrinterPage* page) { choosePrinter(page, TestPrinterB); }, PSBTN_CANCEL);
    const std::string after = ReadBytes(path.c_str());
    EXPECT_NE(after, "<missing>");
    EXPECT_NE(after.find(TestPrinterB), std::string::npos);
    RemoveDirectoryA(backup.c_str());

    // OK keeps the new definition and drops the backup.
    runSheet(makePage, [&](PrinterPage* page) { choosePrinter(page, TestPrinterA); }, PSBTN_OK);
    EXPECT_NE(ReadBytes(path.c_str()).find(TestPrinterA), std::string::npos);
    EXPECT_FALSE(FileExists(backup.c_str()));
}

} // namespace
