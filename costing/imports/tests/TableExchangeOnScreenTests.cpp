// The cost data exchange dialog on the test display: the checked records taken over into the database's
// time table, and an export with nothing checked that writes no file.

#include "costing/imports/ClashWarning.h"
#include "costing/imports/ImportDialogs.h"

#include "controls/tests/ControlHost.h"
#include "costing/imports/tests/LegacyImportTestKit.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/Dispatch.h"
#include "framework/tests/ModalScript.h"
#include "costing/imports/CostExchange.h"
#include "tables/components/ConnectorTable.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SpecificationPage.h"
#include "tables/further/tests/SpecTableTestKit.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"
#include "tables/materials/TimeTableDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The own-tab sheet's tab strip and extra button.
constexpr int TabStripItem = 1224, ExtraButtonItem = 1225;

// Drives the real exchange dialogs with mouse clicks and button messages and then compares the
// tables, files and current database they leave behind. Running a dialog blocks the test until the
// dialog closes, so each test first starts a script whose steps find the window, check it and
// click, and afterwards asks whether the script finished. The time and supplier tests point the
// dialog at a local table, while the specification tests work on the fixture's database. Helpers
// build the sample records and the exchange file, and one of them carries the whole round through
// the Edit sheet.
class TableExchangeOnScreenTest : public legacytest::LegacyImportTest {
protected:
    void SetUp() override
    {
        LegacyImportTest::SetUp();
        // The static initializer runs once per process, so the tables are registered by the first
        // test only; the steps after it are repeated for each test.
        static bool registered = [] {
            RegisterTimeTables();
            RegisterConnectorTable();
            RegisterSpecTable();
            return true;
        }();
        (void)registered;
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        messages.listen();
    }
    // The record is handed to a table's add and not deleted by the tests.
    static TimeRecord* Record(const char* name)
    {
        auto* record = new TimeRecord;
        record->name = name;
        return record;
    }
    // An exchange file of one specification, "Low pressure" (LP), whose row names the connector "Slip";
    // the database's specifications and connectors are emptied again.
    std::string writeLowPressureFile()
    {
        // The row's value 1 under 2000 is a connector number, so "Slip" has to be connector 1 of
        // the current database when the file is written; the writer is given only the
        // specifications.
        ConnectorsOf(*db)->add(new RectangularConnector("Slip"));
        SpecTable& specs = *SpecificationsOf(*db);
        auto* low = new ParameterSet(0, "Low pressure", "LP");
        spectest::AddRow(*low, {{1000, 2}, {2000, 1}});
        specs.add(low);
        const std::string file = std::string(folder.path.c_str()) + "in.mst";
        // An ASSERT cannot stand here: it returns without a value, and this method returns the
        // path.
        EXPECT_TRUE(WriteExchangeFile(file.c_str(), specs));
        // With both tables emptied, a "Low pressure" or "Slip" found later can only have come out
        // of the file.
        specs.clear();
        ConnectorsOf(*db)->clear();
        return file;
    }
    // A click whose consequences (a modal dialog of their own) run after the script's step has returned.
    static void ClickLater(HWND dialog, int id)
    {
        // Needed where the click opens another modal dialog: the script's next steps must be free
        // to run while that dialog is up, or nothing would answer it. The point is the middle of
        // the control in screen coordinates.
        const IntRect r = ScreenRect(GetDlgItem(dialog, id));
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        SendMouse(0, x, y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
        SendMouse(MOUSEEVENTF_LEFTUP, x, y);
    }
    static void Click(HWND dialog, int id)
    {
        const IntRect r = ScreenRect(GetDlgItem(dialog, id));
        // A drag that ends where it began is a plain click. For buttons that open no further
        // dialog the script has to answer.
        const IntPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        DragMouse(at, at);
    }
    // The ids of the page's visible fields that do not lie wholly inside the page, as text.
    static std::string FieldsOutside(HWND page)
    {
        // The enumeration callback can capture nothing, so the page, its bounds and the collected
        // ids travel through the LPARAM.
        struct Walk {
            HWND page;
            IntRect inside;
            std::string out;
        } walk{page, ScreenRect(page), ""};
        EnumChildWindows(
            page,
            [](HWND child, LPARAM data) -> BOOL {
                auto& w = *reinterpret_cast<Walk*>(data);
                // The enumeration also reaches children of children, such as the parts of a combo
                // box; only the page's direct fields are measured.
                if (GetParent(child) != w.page || !IsWindowVisible(child))
                    return TRUE;
                const IntRect r = ScreenRect(child);
                // Both rectangles are in screen coordinates, and a field that just touches the
                // edge counts as inside. Each id is followed by a space, so two fields outside
                // read like "101 102 " and a page that fits gives an empty text.
                if (r.left < w.inside.left || r.top < w.inside.top || r.right > w.inside.right ||
                    r.bottom > w.inside.bottom)
                    w.out += std::to_string(GetDlgCtrlID(child)) + " ";
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&walk));
        return walk.out;
    }
    // Opens the running exchange dialog's Edit sheet with a click; onSheet (given the exchange dialog, the
    // sheet and its page) closes the sheet. The exchange dialog, still open with its one entry, is closed
    // with closeWith (Cancel unless told).
    static void RunEditSheet(TableExchangeDialog& dialog, const std::function<void(HWND, HWND, HWND)>& onSheet,
                             int closeWith = IDCANCEL)
    {
        // The steps share these handles by reference, which holds because the dialog runs to its
        // end before this method returns.
        HWND exchange = nullptr, sheet = nullptr;
        ModalScript script;
        script.then([&] { return (exchange = ShownThreadDialog(nullptr)) != nullptr; })
            .then([&] {
                // The Edit button starts the sheet's own modal loop, so an ordinary click would
                // keep this step from returning.
                ClickLater(exchange, TableExchangeDialog::ItemEdit);
                return true;
            })
            .then([&] { return (sheet = ShownThreadSheet(nullptr)) != nullptr; })
            .then([&] {
                // The page is the first child of the tab strip with the dialog window class;
                // onSheet gets null when there is none, so callers test it. onSheet must also
                // close the sheet, because the next step waits until no sheet is shown.
                onSheet(exchange, sheet, FindWindowExA(GetDlgItem(sheet, TabStripItem), nullptr, "#32770", nullptr));
                return true;
            })
            .then([&] { return ShownThreadSheet(nullptr) == nullptr; })
            .then([&] {
                EXPECT_EQ(ShownThreadDialog(nullptr), exchange) << "the exchange dialog stays open";
                // The dialog has to be set up with exactly one entry; editing must neither add a
                // line nor drop one.
                EXPECT_EQ(SendDlgItemMessageA(exchange, TableExchangeDialog::ItemList, LB_GETCOUNT, 0, 0), 1);
                ClickItem(exchange, closeWith);
                return true;
            });
        // The script is started first because run does not return until the last step has closed
        // the dialog.
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
    }
};

TEST_F(TableExchangeOnScreenTest, TheCheckedRecordsAreTakenOver)
{
    TimeTable target;
    target.add(Record("Duct"));
    // Kind 1 exchanges time tables and kind 3 suppliers; the last argument is true for an import
    // and false for an export.
    TableExchangeDialog dialog(nullptr, 1, true);
    // No file is asked for: the records put into ownTimes stand for what a file would have
    // supplied, and target for the database's table.
    dialog.skipFileChoice = true;
    dialog.databaseTimes = &target;
    dialog.ownTimes->add(Record("Bend"));
    dialog.ownTimes->add(Record("Tee"));
    HWND exchange = nullptr;
    ModalScript script;
    script.then([&] { return (exchange = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            SaveScreenshot("table-exchange-import");
            EXPECT_EQ(SendDlgItemMessageA(exchange, TableExchangeDialog::ItemList, LB_GETCOUNT, 0, 0), 2);
            Click(exchange, IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialog.changed);
    // An import checks everything at first.
    ASSERT_EQ(target.count(false), 3);
    // Taken-over records are appended in list order: "Duct" keeps place 1, "Bend" gets 2 and "Tee"
    // 3.
    EXPECT_STREQ(target.record(2).name.c_str(), "Bend");
    EXPECT_STREQ(target.record(3).name.c_str(), "Tee");
}

TEST_F(TableExchangeOnScreenTest, ACheckedRecordThatClashesIsAddedUnderANewName)
{
    TimeTable target;
    target.add(Record("Duct"));
    TableExchangeDialog dialog(nullptr, 1, true);
    dialog.skipFileChoice = true;
    dialog.databaseTimes = &target;
    dialog.ownTimes->add(Record("Duct"));
    HWND exchange = nullptr;
    ModalScript script;
    script.then([&] { return (exchange = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            // OK meets the clash and opens the warning inside the exchange dialog's own run, so
            // the click must not hold up the step that answers it.
            ClickLater(exchange, IDOK);
            return true;
        })
        .then([&] { return ShownThreadDialog(exchange) != nullptr; })
        .then([&] {
            HWND warning = ShownThreadDialog(exchange);
            SaveScreenshot("table-exchange-clash");
            // The second choice is preselected, and confirming it unchanged keeps both records:
            // the database's "Duct" stays at 1 and the imported one becomes "Duct #2" at 2.
            EXPECT_EQ(IsDlgButtonChecked(warning, ClashWarningDialog::ItemChoice2), BST_CHECKED);
            Click(warning, IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(target.count(false), 2);
    EXPECT_STREQ(target.record(2).name.c_str(), "Duct #2");
}

// The Edit button's sheet with the time table's page: its caption, first size and extra button; the extra
// button applies the page and leaves the sheet open, Cancel then keeps what was applied, and a change not
// applied stays only with OK.
TEST_F(TableExchangeOnScreenTest, TheEditSheetAppliesWithItsExtraButtonAndClosesWithOkOrCancel)
{
    // The record starts at 0 and the click on the page makes it 1 there only. Apply copies the 1
    // to the record, so Cancel afterwards leaves 1; without Apply, Cancel leaves 0 and OK gives 1.
    struct Case {
        bool applyFirst;
        int button;
        int expected;
    };
    // Per measure is the second of the group's two buttons: value 1.
    const Case cases[] = {{true, IDCANCEL, 1}, {false, IDCANCEL, 0}, {false, IDOK, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "apply first " << c.applyFirst << ", button " << c.button);
        TimeTable target;
        TableExchangeDialog dialog(nullptr, 1, true);
        dialog.skipFileChoice = true;
        dialog.databaseTimes = &target;
        auto* record = Record("Duct");
        record->values.resize(1, 1, false);
        dialog.ownTimes->add(record);
        // -1 is no value of the field, so the check below also fails when the callback never ran
        // or the sheet closed on Apply.
        int appliedWhileOpen = -1;
        RunEditSheet(dialog, [&](HWND exchange, HWND sheet, HWND page) {
            EXPECT_TRUE(page && IsWindowVisible(page)) << "the time table's page shows in the sheet";
            EXPECT_EQ(WindowText(sheet), "Edit Records");
            HWND extra = GetDlgItem(sheet, ExtraButtonItem);
            EXPECT_TRUE(IsWindowVisible(extra));
            EXPECT_EQ(WindowText(extra), "Apply");
            // The least size is given in dialog units, which depend on the dialog's font; the
            // exchange dialog converts them to pixels before the comparison.
            RECT size{0, 0, 255, 215};
            MapDialogRect(exchange, &size);
            const IntRect r = ScreenRect(sheet);
            EXPECT_GE(r.right - r.left, size.right);
            EXPECT_GE(r.bottom - r.top, size.bottom);
            EXPECT_EQ(FieldsOutside(page), "") << "the sheet opens large enough for its page";
            if (c.applyFirst)
                SaveScreenshot("table-exchange-edit-sheet");
            // The message changes the page's button alone; the record is written by Apply or OK.
            SendDlgItemMessageA(page, TimeTableDialog::ItemPerMeasure, BM_CLICK, 0, 0);
            if (c.applyFirst) {
                Click(sheet, ExtraButtonItem);
                // Read while the sheet is still up, since a later look could not tell Apply's work
                // from that of the closing button.
                appliedWhileOpen = IsWindowVisible(sheet) ? dialog.ownTimes->record(1).perMeasure : -1;
            }
            Click(sheet, c.button);
        });
        if (c.applyFirst)
            EXPECT_EQ(appliedWhileOpen, 1) << "applied, and the sheet still open";
        EXPECT_EQ(dialog.ownTimes->record(1).perMeasure, c.expected);
        // The exchange dialog is closed with Cancel in each case, so an edit accepted in the sheet
        // stays in the dialog's own table.
        EXPECT_EQ(target.count(true), 0) << "cancelled: nothing taken over";
    }
}

// The supplier and specification pages open in the same sheet; Apply keeps it open, Cancel closes it.
TEST_F(TableExchangeOnScreenTest, TheSupplierAndSpecificationPagesOpenInTheEditSheet)
{
    TableExchangeDialog suppliers(nullptr, 3, true);
    suppliers.skipFileChoice = true;
    SupplierTable target;
    suppliers.databaseSuppliers = &target;
    auto* acme = new Supplier("Acme");
    auto* grille = new SupplierItem;
    grille->code = "Grille";
    acme->addItem(grille);
    suppliers.ownSuppliers->add(acme);
    // No target table is set here: the specification dialog works on the current database.
    SpecExchangeDialog specs(nullptr, true);
    specs.skipFileChoice = true;
    specs.ownSpecs->add(new ParameterSet(0, "Low pressure", "LP"));
    // The cast gives both pointers the one type that the braced list needs.
    for (TableExchangeDialog* dialog : {&suppliers, static_cast<TableExchangeDialog*>(&specs)}) {
        SCOPED_TRACE(dialog->kindName().c_str());
        // Both start false, so a callback that never ran fails the checks after the sheet.
        bool pageShown = false, openAfterApply = false;
        RunEditSheet(*dialog, [&](HWND, HWND sheet, HWND page) {
            pageShown = page && IsWindowVisible(page);
            EXPECT_EQ(FieldsOutside(page), "");
            SaveScreenshot(dialog == &specs ? "specification-exchange-edit-sheet" : "supplier-exchange-edit-sheet");
            Click(sheet, ExtraButtonItem);
            openAfterApply = IsWindowVisible(sheet) && ShownThreadSheet(nullptr) == sheet;
            Click(sheet, IDCANCEL);
        });
        EXPECT_TRUE(pageShown);
        EXPECT_TRUE(openAfterApply);
    }
    EXPECT_EQ(target.count(true), 0);
}

TEST_F(TableExchangeOnScreenTest, AnExportWithNothingCheckedWritesNoFile)
{
    TimeTable source;
    source.add(Record("Duct"));
    TableExchangeDialog dialog(nullptr, 1, false);
    dialog.databaseTimes = &source;
    const std::string out = std::string(folder.path.c_str()) + "out.mtt";
    dialog.exportPath = out.c_str();
    ModalScript script;
    // OK is clicked without touching the list. An export starts with nothing checked, unlike an
    // import, so there is nothing to write and changed stays false.
    script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
        Click(ShownThreadDialog(nullptr), IDOK);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(dialog.changed);
    EXPECT_FALSE(FileExists(out.c_str()));
}

// The specifications' exchange: a checked specification that clashes replaces the database's one when the
// clash warning is answered with choice 3; the export writes the checked ones to a file that reads back.
TEST_F(TableExchangeOnScreenTest, SpecificationsAreTakenOverAndWritten)
{
    SpecTable& specs = *SpecificationsOf(*db);
    // The short names "OLD" and "NEW" tell the two specifications of the same name apart after the
    // take-over.
    specs.add(new ParameterSet(0, "Low pressure", "OLD"));
    {
        SpecExchangeDialog dialog(nullptr, true);
        dialog.skipFileChoice = true;
        dialog.ownSpecs->add(new ParameterSet(0, "Low pressure", "NEW"));
        dialog.ownSpecs->add(new ParameterSet(0, "High pressure", "HP"));
        HWND exchange = nullptr;
        ModalScript script;
        script.then([&] { return (exchange = ShownThreadDialog(nullptr)) != nullptr; })
            .then([&] {
                SaveScreenshot("spec-exchange-import");
                EXPECT_EQ(SendDlgItemMessageA(exchange, TableExchangeDialog::ItemList, LB_GETCOUNT, 0, 0), 2);
                ClickLater(exchange, IDOK);
                return true;
            })
            .then([&] { return ShownThreadDialog(exchange) != nullptr; })
            .then([&] {
                HWND warning = ShownThreadDialog(exchange);
                // Choice 3 is not the preselected one, so it has to be picked before OK.
                SendDlgItemMessageA(warning, ClashWarningDialog::ItemChoice3, BM_CLICK, 0, 0);
                SaveScreenshot("spec-exchange-clash");
                Click(warning, IDOK);
                return true;
            });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(dialog.changed);
    }
    // One specification was there and two were imported, one of them in place of the old one: 1 +
    // 2 - 1 = 2.
    ASSERT_EQ(specs.count(false), 2);
    const int low = specs.findByName("Low pressure");
    // findByName gives 0 for a name it does not find; record numbers start at 1.
    ASSERT_NE(low, 0);
    EXPECT_STREQ(specs.record(low).shortName.c_str(), "NEW") << "choice 3 replaced the database's one";
    EXPECT_NE(specs.findByName("High pressure"), 0);

    SpecExchangeDialog dialog(nullptr, false);
    const std::string out = std::string(folder.path.c_str()) + "out.mst";
    dialog.exportPath = out.c_str();
    ModalScript script;
    script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
        HWND exchange = ShownThreadDialog(nullptr);
        EXPECT_EQ(SendDlgItemMessageA(exchange, TableExchangeDialog::ItemList, LB_GETCOUNT, 0, 0), 2);
        // Without checking everything first, OK would write no file, and the reading below would
        // have nothing to open.
        ClickItem(exchange, TableExchangeDialog::ItemAll);
        Click(exchange, IDOK);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialog.changed);
    // Reading into a fresh table shows what the file itself holds, apart from the database's
    // records.
    SpecTable read;
    ASSERT_TRUE(ReadExchangeFile(out.c_str(), read));
    EXPECT_EQ(read.count(false), 2);
}

// A specification import read from its file: Cancel leaves the database as it was, OK takes the
// specification over with the connector it names.
TEST_F(TableExchangeOnScreenTest, ACancelledSpecificationImportMergesNothing)
{
    const std::string file = writeLowPressureFile();
    SpecTable& specs = *SpecificationsOf(*db);
    // Cancel comes first because it has to leave both tables empty, which is also the state the OK
    // run needs for its counts of 1.
    for (int button : {IDCANCEL, IDOK}) {
        SpecExchangeDialog dialog(nullptr, true);
        // Here the dialog reads its records from the file, so the connector named in it takes part
        // in the import.
        dialog.importPath = file.c_str();
        HWND exchange = nullptr;
        ModalScript script;
        script.then([&] { return (exchange = ShownThreadDialog(nullptr)) != nullptr; }).then([&] {
            EXPECT_EQ(SendDlgItemMessageA(exchange, TableExchangeDialog::ItemList, LB_GETCOUNT, 0, 0), 1);
            Click(exchange, button);
            return true;
        });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
        const bool ok = button == IDOK;
        EXPECT_EQ(dialog.changed, ok);
        EXPECT_EQ(ConnectorsOf(*db)->count(true), ok ? 1 : 0) << button;
        ASSERT_EQ(specs.count(false), ok ? 1 : 0) << button;
    }
    // With no other connector in the database "Slip" becomes number 1, and the row's value under
    // 2000 names that number.
    EXPECT_EQ(specs.record(1).list(0)->valueOf(2000), 1);
    EXPECT_STREQ(ConnectorsOf(*db)->record(1).name.c_str(), "Slip");
}

// The Edit sheet of a specification import works on a copy of the shop's database, in which the file's
// connector stands where a take-over would put it; Cancel of the exchange dialog then leaves the shop's
// tables and "Specs.BRX" as they were (the file's bytes and time), OK takes the edited specification over.
TEST_F(TableExchangeOnScreenTest, TheSpecificationEditSheetLeavesTheShopsTablesAlone)
{
    const std::string file = writeLowPressureFile();
    SpecTable& specs = *SpecificationsOf(*db);
    // The shop knows another connector and a specification of its own, saved.
    ConnectorsOf(*db)->add(new RectangularConnector("Drive"));
    specs.add(new ParameterSet(0, "Shop", "SH"));
    // Saved now so that there is a file on disk to compare with after the cancelled run.
    ASSERT_TRUE(specs.save());
    const String specsFile = specs.filePath();
    const std::string before = testkit::ReadBytes(specsFile.c_str());
    // Two failed readings would both be empty and compare as equal, so an empty start ends the
    // test.
    ASSERT_FALSE(before.empty());
    // The two 32-bit halves are joined into one number that can be compared. The time also betrays
    // a file written again with the same bytes, which the comparison of contents would miss.
    auto writeTime = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(specsFile.c_str(), GetFileExInfoStandard, &data);
        return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    };
    const uint64_t timeBefore = writeTime();

    // The Cancel run must come first: it compares with the saved state, which the OK run changes.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        SpecExchangeDialog dialog(nullptr, true);
        dialog.importPath = file.c_str();
        // Filled in while the sheet is open, because the copy of the database is current only
        // then. The pointer is compared afterwards but not followed.
        Database* during = nullptr;
        std::string connectorDuring;
        double referenceDuring = 0;
        RunEditSheet(dialog, [&](HWND, HWND sheet, HWND page) {
            during = &GetDatabase();
            // If the page is of another type the cast gives null, the number stays 0 and the name
            // empty, and the checks after the sheet fail instead of the callback crashing.
            if (const SpecificationPage* shown = dynamic_cast<SpecificationPage*>(WindowFromHandle(page))) {
                const int at = shown->copy().findByName("Low pressure");
                if (at > 0 && shown->copy().record(at).list(0))
                    referenceDuring = shown->copy().record(at).list(0)->valueOf(2000);
                // "Drive" is the shop's connector 1, so the file's "Slip" lands at 2 and the row's
                // value under 2000 is moved from 1 to 2 to match.
                if (ConnectorsOf(GetDatabase())->recordOrNull(int(referenceDuring)))
                    connectorDuring = ConnectorsOf(GetDatabase())->record(int(referenceDuring)).name.c_str();
            }
            SetDlgItemTextA(page, SpecificationPage::ShortNameId, "EDITED");
            // The sheet is accepted in both runs; only the button that closes the exchange dialog
            // differs, so the edit itself is not what keeps the shop's tables unchanged.
            Click(sheet, IDOK);
        }, button);
        EXPECT_NE(during, db) << "the sheet ran on a copy of the database";
        EXPECT_EQ(&GetDatabase(), db) << "and the shop's is current again";
        EXPECT_EQ(referenceDuring, 2) << "the file's connector after the shop's own, as a take-over puts it";
        EXPECT_EQ(connectorDuring, "Slip");
        if (button == IDCANCEL) {
            EXPECT_EQ(ConnectorsOf(*db)->count(true), 1) << "the file's connector never reached the shop";
            ASSERT_EQ(specs.count(true), 1);
            EXPECT_STREQ(specs.record(1).name.c_str(), "Shop");
            // Compared as a plain condition, so that a failure does not print the bytes of both
            // files.
            EXPECT_TRUE(testkit::ReadBytes(specsFile.c_str()) == before) << "Specs.BRX unchanged";
            EXPECT_EQ(writeTime(), timeBefore);
            continue;
        }
        const int taken = specs.findByName("Low pressure");
        ASSERT_NE(taken, 0);
        EXPECT_STREQ(specs.record(taken).shortName.c_str(), "EDITED") << "the edited record taken over";
        // The number is taken from the row and followed to its connector, which shows that the two
        // still belong together after the take-over.
        const int connector = int(specs.record(taken).list(0)->valueOf(2000));
        ASSERT_NE(ConnectorsOf(*db)->recordOrNull(connector), nullptr);
        EXPECT_STREQ(ConnectorsOf(*db)->record(connector).name.c_str(), "Slip");
        // "Drive" and "Slip" make 2; a third would mean that the copy made for the sheet had left
        // its connector in the shop as well.
        EXPECT_EQ(ConnectorsOf(*db)->count(true), 2);
    }
}

}  // namespace
