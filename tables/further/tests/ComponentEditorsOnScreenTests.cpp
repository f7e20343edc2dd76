// The seams and connectors pages in their sheet on the test display, driven with the mouse and the
// keyboard: a new seam and a new connector cancelled leave their files byte for byte as they were when the
// sheet saves them; the connector list's group headings, and its rows and name for each shape; the
// draw-parameters dialog cancelled leaves the rows alone; and without the right to change tables no row
// buttons show and no cell takes an edit.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/PropertySheet.h"
#include "controls/tests/MultiboxTestKit.h"
#include "database/FilterTerm.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "database/tests/BlankFormRecord.h"
#include "database/tests/ReportFieldKit.h"
#include "tables/components/ConnectorPickers.h"
#include "foundation/Dictionary.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/NotchTable.h"
#include "tables/components/SeamTable.h"
#include "tables/further/ComponentEditors.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/ParameterSet.h"

#include <commctrl.h>

#include <string>

using namespace furthertest;
using dbtest::ReadBytes;

namespace {

struct ComponentEditorsOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterParameterSetClasses();
            RegisterSeamTable();
            RegisterNotchTable();
            RegisterConnectorTable();
            RegisterCostTable();
            return true;
        }();
        (void)registered;
        seams().add(new Seam("Pittsburgh", 10, 5));
        Seam* cornered = MakeListedSeam(1);
        cornered->name = "Corner lock";
        seams().add(cornered);
        seams().add(new Seam("Snap lock", 8, 4));
        ASSERT_TRUE(seams().save());

        auto* flange = new RectangularConnector("TDC 30");
        flange->group = "Flanges";
        ParameterList* second = flange->drawParameters->insertList(-1);
        second->value(DrawConditionFirst) = 500;
        second->value(DrawValueFirst) = 7;
        connectors().add(flange);
        connectors().add(new RectangularConnector("Slip"));
        connectors().add(new CircularConnector("Coupling"));
        ASSERT_TRUE(connectors().save());
    }
    SeamTable& seams() { return *SeamsOf(*db); }
    ConnectorTable& connectors() { return *ConnectorsOf(*db); }

    // The dialog over the sheet that has the control.
    static HWND DialogWith(HWND beside, int controlId)
    {
        HWND popup = GetLastActivePopup(GetAncestor(beside, GA_ROOT));
        return popup && GetDlgItem(popup, controlId) && IsWindowVisible(popup) ? popup : nullptr;
    }
    static Multibox* GridOf(HWND dialog, int controlId)
    {
        return dialog ? dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, controlId))) : nullptr;
    }
    static bool IsButton(const MultiboxCell* cell) { return cell && cell->cellType() == CellButtonLike; }
    // A real click in the middle of a window.
    static void ClickWindow(HWND window)
    {
        const IntRect r = ScreenRect(window);
        const IntPoint at = r.centre();
        SendMouse(0, at.x, at.y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, at.x, at.y);
        SendMouse(MOUSEEVENTF_LEFTUP, at.x, at.y);
    }
};

TEST_F(ComponentEditorsOnScreen, ANewSeamCancelledLeavesTheSeamFileAsItWas)
{
    const std::string before = ReadBytes(path("Seam.BRX").c_str());
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SeamTablePage(&sheet);
    sheet.addPage(page);
    int listedBefore = -1, listedAfter = -1, gridRows = -1;
    std::string title;
    ModalScript script;
    script.then([&] { return page->handle() && page->list() && page->list()->handle(); })
        .then([&] {
            listedBefore = page->list()->itemCount();
            ClickWindow(GetDlgItem(page->handle(), RecordTablePage::NewId));
            return true;
        })
        .then([&] { return DialogWith(page->handle(), RecordGridDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(page->handle(), RecordGridDialog::GridId);
            Multibox* grid = GridOf(dialog, RecordGridDialog::GridId);
            gridRows = grid ? grid->rowCount() : -1;
            title = WindowText(dialog);
            SaveScreenshot("seam-dialog-new");
            TypeKey(VK_ESCAPE);
            return true;
        })
        .then([&] { return DialogWith(page->handle(), RecordGridDialog::GridId) == nullptr; })
        .then([&] {
            listedAfter = page->list()->itemCount();
            SaveScreenshot("seam-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(listedBefore, 2) << "the seam with a corner notch is not listed here";
    EXPECT_EQ(listedAfter, 2);
    EXPECT_EQ(gridRows, 8) << "the name and seven values; no corner notch rows";
    String expected;
    expected.format("%s \"%s\"", DictionaryText(131), DictionaryText(136));
    EXPECT_EQ(title, expected.c_str());
    EXPECT_TRUE(page->accepted());
    EXPECT_EQ(ReadBytes(path("Seam.BRX").c_str()), before) << "saved again, byte for byte";
    EXPECT_EQ(seams().count(true), 3) << "no slot left behind";
}

TEST_F(ComponentEditorsOnScreen, ANewConnectorCancelledLeavesTheConnectorFileAsItWas)
{
    const std::string before = ReadBytes(path("Connectr.BRX").c_str());
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new ConnectorTablePage(&sheet);
    sheet.addPage(page);
    std::vector<std::string> rows;
    int rowsAfter = -1, gridRows = -1;
    std::string title;
    ModalScript script;
    script.then([&] { return page->handle() && page->list() && page->list()->handle(); })
        .then([&] {
            for (int i = 0; i < page->list()->rowCount(); ++i)
                rows.push_back(page->list()->row(i)->text.c_str());
            SaveScreenshot("connector-page");
            ClickWindow(GetDlgItem(page->handle(), ConnectorTablePage::NewId));
            return true;
        })
        .then([&] { return DialogWith(page->handle(), RecordGridDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(page->handle(), RecordGridDialog::GridId);
            Multibox* grid = GridOf(dialog, RecordGridDialog::GridId);
            gridRows = grid ? grid->rowCount() : -1;
            title = WindowText(dialog);
            SaveScreenshot("connector-dialog-new");
            TypeKey(VK_ESCAPE);
            return true;
        })
        .then([&] { return DialogWith(page->handle(), RecordGridDialog::GridId) == nullptr; })
        .then([&] {
            rowsAfter = page->list()->rowCount();
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    const std::string noGroup = DictionaryText(4644);
    EXPECT_EQ(rows, (std::vector<std::string>{noGroup, "Slip", "Flanges", "TDC 30"}))
        << "the rectangular ones under their headings; the circular one not listed";
    EXPECT_EQ(rowsAfter, 4);
    EXPECT_EQ(gridRows, 13) << "the name and the twelve dimension rows";
    String expected;
    expected.format("%s \"%s\" (%s)", DictionaryText(132), DictionaryText(136), DictionaryText(8725));
    EXPECT_EQ(title, expected.c_str());
    EXPECT_EQ(ReadBytes(path("Connectr.BRX").c_str()), before) << "saved again, byte for byte";
    EXPECT_EQ(connectors().count(true), 3);
}

// The shape chosen by keys in the page's combo box: the list shows that shape's connectors and is named
// after it, each time.
TEST_F(ComponentEditorsOnScreen, ChangingTheShapeListsItsConnectorsAndRenamesTheList)
{
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new ConnectorTablePage(&sheet);
    sheet.addPage(page);
    struct Shown {
        std::string name;
        std::vector<std::string> rows;
    };
    std::vector<Shown> seen;
    auto look = [&] {
        Shown shown{WindowText(page->list()->handle()), {}};
        for (int i = 0; i < page->list()->rowCount(); ++i)
            shown.rows.push_back(page->list()->row(i)->text.c_str());
        seen.push_back(shown);
    };
    ModalScript script;
    script.then([&] { return page->handle() && page->list() && page->list()->handle(); })
        .then([&] {
            look();
            SetFocus(GetDlgItem(page->handle(), ConnectorTablePage::KindId));
            TypeKey(VK_DOWN);
            return true;
        })
        .then([&] { return page->list()->rowCount() != int(seen[0].rows.size()); })
        .then([&] {
            look();
            SaveScreenshot("connector-page-circular");
            TypeKey(VK_DOWN);
            return true;
        })
        .then([&] { return page->list()->rowCount() != int(seen[1].rows.size()); })
        .then([&] {
            look();
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    const std::string noGroup = DictionaryText(4644), title = DictionaryText(186);
    const std::vector<Shown> expected = {
        {title + " - " + DictionaryText(34), {noGroup, "Slip", "Flanges", "TDC 30"}},
        {title + " - " + DictionaryText(142), {"Coupling"}},
        {title + " - " + DictionaryText(385), {}},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].name, expected[i].name);
        EXPECT_EQ(seen[i].rows, expected[i].rows) << expected[i].name;
    }
}

TEST_F(ComponentEditorsOnScreen, TheDrawParametersCancelledLeaveTheRowsAsTheyWere)
{
    Connector& flange = *connectors().recordOrNull(1);
    int rowsShown = -1, rowsAfterDelete = -1, gridRows = -1;
    bool buttonsShown = false;
    ConnectorDialog dialog(host, flange, nullptr, ConnectorPageDimensions);
    ModalScript script;
    script.then([&] { return dialog.handle() && IsWindowVisible(dialog.handle()); })
        .then([&] {
            SaveScreenshot("connector-dialog");
            ClickWindow(GetDlgItem(dialog.handle(), ConnectorDialog::DrawParametersButton));
            return true;
        })
        .then([&] { return DialogWith(dialog.handle(), DrawParametersDialog::GridId) != nullptr; })
        .then([&] {
            HWND rows = DialogWith(dialog.handle(), DrawParametersDialog::GridId);
            Multibox* grid = GridOf(rows, DrawParametersDialog::GridId);
            if (!grid)
                return true;
            gridRows = grid->rowCount();
            buttonsShown = IsButton(grid->cell(0, 0)) && IsButton(grid->cell(10, 0)) && IsButton(grid->cell(0, 2));
            auto* shown = dynamic_cast<DrawParametersDialog*>(WindowFromHandle(rows));
            rowsShown = shown ? shown->copy().listCount() : -1;
            SaveScreenshot("draw-parameters");
            // The delete button of the first row; the question answers itself in a test program.
            ClickCell(*grid, 10, 0, [] { PumpMessages(30); });
            rowsAfterDelete = shown ? shown->copy().listCount() : -1;
            TypeKey(VK_ESCAPE);
            return true;
        })
        .then([&] { return DialogWith(dialog.handle(), DrawParametersDialog::GridId) == nullptr; })
        .then([&] {
            TypeKey(VK_ESCAPE);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(gridRows, 3) << "two rows and the insert row";
    EXPECT_TRUE(buttonsShown);
    EXPECT_EQ(rowsAfterDelete, 1) << "the click deleted the row in the dialog's copy";
    ASSERT_EQ(flange.drawParameters->listCount(), 2) << "cancelled: the record keeps both rows";
    EXPECT_EQ(flange.drawParameters->list(1)->valueOf(DrawConditionFirst), 500);
    EXPECT_EQ(flange.drawParameters->list(1)->valueOf(DrawValueFirst), 7);
}

TEST_F(ComponentEditorsOnScreen, TheOnlyRowDeletedIsStoredWithoutRowsAndReadBackWithTheAnySizeRow)
{
    Connector& slip = *connectors().recordOrNull(2);
    ASSERT_EQ(slip.drawParameters->listCount(), 1);
    DrawParametersDialog rows(host, slip);
    ModalScript script;
    script.then([&] { return rows.handle() && IsWindowVisible(rows.handle()) && rows.grid(); })
        .then([&] {
            ClickCell(*rows.grid(), 10, 0, [] { PumpMessages(30); });
            ClickItem(rows.handle(), IDOK);
            return true;
        });
    script.start();
    rows.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(slip.drawParameters->listCount(), 0) << "OK stores the set without rows";
    ASSERT_TRUE(connectors().save());
    ConnectorTable reread;
    ASSERT_TRUE(reread.load(1));
    const Connector* back = reread.recordOrNull(2);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->drawParameters->listCount(), 1) << "reading gives it the row that fits every end";
    EXPECT_EQ(back->drawParameters->list(0)->valueOf(DrawConditionFirst), DrawRowAnySize);
    EXPECT_EQ(back->drawParameters->list(0)->valueOf(DrawConditionSecond), DrawRowAnySize);
}

TEST_F(ComponentEditorsOnScreen, WithoutTheRightToChangeTablesNothingCanBeChanged)
{
    TheUser().rights = RightAdministrator;
    Connector& flange = *connectors().recordOrNull(1);
    const double sizeBefore = static_cast<RectangularConnector&>(flange).sizeB;
    int gridRows = -1;
    bool anyButton = true, readOnly = false, connectorReadOnly = false;
    ConnectorDialog dialog(host, flange, nullptr, ConnectorPageDimensions);
    ModalScript script;
    script.then([&] { return dialog.handle() && IsWindowVisible(dialog.handle()); })
        .then([&] {
            Multibox* grid = GridOf(dialog.handle(), RecordGridDialog::GridId);
            connectorReadOnly = grid && grid->isReadOnly();
            if (grid) {
                // A click on size B and a typed value reach no cell.
                ClickCell(*grid, 1, 1, [] { PumpMessages(30); });
                TypeKey('7');
                TypeKey(VK_RETURN);
                PumpMessages(30);
            }
            ClickWindow(GetDlgItem(dialog.handle(), ConnectorDialog::DrawParametersButton));
            return true;
        })
        .then([&] { return DialogWith(dialog.handle(), DrawParametersDialog::GridId) != nullptr; })
        .then([&] {
            HWND rows = DialogWith(dialog.handle(), DrawParametersDialog::GridId);
            Multibox* grid = GridOf(rows, DrawParametersDialog::GridId);
            if (grid) {
                gridRows = grid->rowCount();
                anyButton = false;
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c : {0, 10})
                        anyButton = anyButton || IsButton(grid->cell(c, r));
                readOnly = grid->isReadOnly();
            }
            SaveScreenshot("draw-parameters-read-only");
            ClickItem(rows, IDOK);
            return true;
        })
        .then([&] { return DialogWith(dialog.handle(), DrawParametersDialog::GridId) == nullptr; })
        .then([&] {
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(connectorReadOnly);
    EXPECT_EQ(static_cast<RectangularConnector&>(flange).sizeB, sizeBefore) << "OK stored nothing typed";
    EXPECT_EQ(gridRows, 2) << "the rows without the insert row";
    EXPECT_FALSE(anyButton);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(flange.drawParameters->listCount(), 2);
}

}  // namespace

namespace {

// A job item with a rectangular and a circular end.
class TwoEndsItem : public BlankFormRecord {
public:
    int ends[2] = {1, 0};
    int entryCount(int fieldId) override { return fieldId == 33 ? 2 : 1; }
    int* referenceIndex(int fieldId, int entry) override
    {
        return fieldId == 33 && entry >= 0 && entry < 2 ? &ends[entry] : nullptr;
    }
    int referenceKind(int fieldId, int entry) override
    {
        return fieldId == 33 ? (entry == 0 ? ConnectorRectangular : ConnectorCircular) : 0;
    }
};

TEST_F(ComponentEditorsOnScreen, TheFormShowsAConnectorPickerPerEndAndItsLinkOpensTheList)
{
    TableRegistry& registry = GetTableRegistry();
    registry.reset();
    registry.add(new reportkit::FixtureField(33, "Connectors", 0, true));
    RegisterConnectorFormField();
    InstallScrollBarHooks();
    TwoEndsItem item;
    SelectionSet columns;
    columns.columns.insertAt(new FilterTerm(33));
    auto* panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &item, -1,
                                      &columns, nullptr, -1);
    panel->show(SW_SHOW);
    PumpMessages(10);
    std::vector<std::vector<int>> offered;
    for (const PanelGroup* g : panel->groupList()) {
        if (g->fieldId != 33)
            continue;
        auto* picker = dynamic_cast<ConnectorPicker*>(g->editors.at(0));
        ASSERT_NE(picker, nullptr);
        std::vector<int> data;
        for (int i = 0; i < picker->listView()->rowCount(); ++i)
            if (ReportRow* r = picker->listView()->row(i); r && !r->isGroup())
                data.push_back(int(reinterpret_cast<intptr_t>(r->data)));
        offered.push_back(data);
    }
    std::string shownPage;
    ModalScript script;
    script.then([&] {
        HWND sheet = GetLastActivePopup(GetAncestor(host->handle(), GA_ROOT));
        HWND page = sheet ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
        if (!page || !GetDlgItem(page, ConnectorTablePage::ListId))
            return false;
        shownPage = WindowText(page);
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
        return true;
    });
    script.start();
    EXPECT_TRUE(panel->fieldHasTable(33));
    EXPECT_FALSE(panel->openFieldTable(33)) << "cancelled: the item is unchanged";
    EXPECT_TRUE(script.finished());
    delete panel;
    registry.reset();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].size(), 3u) << "none and the two rectangular connectors";
    EXPECT_EQ(offered[1].size(), 2u) << "none and the circular one";
}

}  // namespace
