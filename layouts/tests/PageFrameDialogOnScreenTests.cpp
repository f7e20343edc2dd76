// The page header and footer dialog and its layout editors on the test display: the bands from the
// heights, New, the fields offered; on a file, OK leaving an empty frame's file as it was, asking before a
// damaged file is written over, the default extension, and a written frame that reads back and saves to
// the same bytes. The editor's drops, moves and removals of fields go through the registry's drag.

#include "ReportKit.h"

#include "database/DatabaseHooks.h"
#include "foundation/File.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "foundation/tests/TestKit.h"
#include "controls/ScrollBar.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/PageFrameDialog.h"
#include "layouts/PrinterDC.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace reportkit;
using testkit::ScratchFolder;

namespace {

class PageFrameDialogOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        printer = OpenTestPrinter();
        ASSERT_NE(printer, nullptr);
        previous = SetUnattended(true, &shown);
    }
    void TearDown() override
    {
        SetUnattended(previous, nullptr);
        PumpMessages(5);
        OnScreenReportFixture::TearDown();
    }
    // Runs the dialog, calls look once it shows, then presses OK (1) or Cancel (2).
    void run(PageFrameDialog& dialog, const std::function<void(HWND)>& look, int button)
    {
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); }).then([&] {
            PumpMessages(5);
            look(dialog.handle());
            ClickItem(dialog.handle(), button);
            return true;
        });
        script.start(40, 30000);
        dialog.run(1);
        EXPECT_TRUE(script.finished());
    }
    static int EditValue(HWND dialog, int id)
    {
        BOOL valid = FALSE;
        return int(GetDlgItemInt(dialog, id, &valid, FALSE));
    }
    // A frame with a field in one cell of its header.
    static void FillFrame(HeaderFooterLayout& frame)
    {
        frame.header.setTargetRect(IntRect(0, 0, 400, 100));
        ASSERT_EQ(frame.header.splitVertically(IntPoint(200, 50), 0), 1);
        frame.header.cells.at(0)->fieldId = NameField;
        frame.header.cells.at(0)->makeElement(nullptr);
        frame.footerHeight = 2;
    }

    std::unique_ptr<PrinterDC> printer;
    ScratchFolder folder;
    String shown;
    bool previous = false;
};

TEST_F(PageFrameDialogOnScreen, TheHeightsSizeTheBandsAndNewStartsAgainAtEightAndNothing)
{
    HeaderFooterLayout target;
    FillFrame(target);
    target.headerHeight = 0;
    target.footerHeight = 3;
    PrintFont font;
    font.pointSize = 12;
    PageFrameDialog dialog(nullptr, &target, &font, printer.get());
    IntRect headerPage, footerPage, printable;
    int offered = -1, headerBefore = -1, footerAfter = -1, headerAfter = -1, cellsAfter = -1;
    int grownWidth = 0, grownHeight = 0, footerDown = 0;
    IntPoint okMoved;
    run(dialog, [&](HWND h) {
        printable = printer->pageRect();
        headerPage = dialog.headerEditor()->pageRect();
        footerPage = dialog.footerEditor()->pageRect();
        offered = dialog.fieldTree()->fields.count();
        headerBefore = EditValue(h, PageFrameDialog::ItemHeaderHeight);
        SaveScreenshot("page-frame-dialog-window");
        // Made wider and higher, the editors follow the width and the bands share the height.
        RECT was, editorWas, okWas;
        GetWindowRect(h, &was);
        GetWindowRect(dialog.footerEditor()->handle(), &editorWas);
        GetWindowRect(GetDlgItem(h, IDOK), &okWas);
        SetWindowPos(h, nullptr, 0, 0, was.right - was.left + 90, was.bottom - was.top + 60, SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages(5);
        RECT editorNow, okNow;
        GetWindowRect(dialog.footerEditor()->handle(), &editorNow);
        GetWindowRect(GetDlgItem(h, IDOK), &okNow);
        grownWidth = (editorNow.right - editorNow.left) - (editorWas.right - editorWas.left);
        grownHeight = (editorNow.bottom - editorNow.top) - (editorWas.bottom - editorWas.top);
        footerDown = editorNow.top - editorWas.top;
        okMoved = IntPoint(okNow.left - okWas.left, okNow.top - okWas.top);
        ClickItem(h, PageFrameDialog::ItemNew); // the question answers Yes by itself
        PumpMessages(5);
        headerAfter = EditValue(h, PageFrameDialog::ItemHeaderHeight);
        footerAfter = EditValue(h, PageFrameDialog::ItemFooterHeight);
        cellsAfter = dialog.headerEditor()->layout()->cellCount();
    }, IDCANCEL);
    const int line = int(PageFrameLineHeight(12, printer->dpiY()));
    EXPECT_EQ(headerPage.height(), 0);
    EXPECT_EQ(headerPage.top, printable.top);
    EXPECT_EQ(footerPage.bottom, printable.bottom);
    EXPECT_EQ(footerPage.height(), int(3 * PageFrameLineHeight(12, printer->dpiY())));
    EXPECT_GT(line, 0);
    // Of the report fields the test registers, the name, the number and the code are among those offered.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(headerBefore, 0);
    EXPECT_EQ(headerAfter, 8);
    EXPECT_EQ(footerAfter, 0);
    EXPECT_EQ(cellsAfter, 0);
    EXPECT_EQ(grownWidth, 90);
    EXPECT_EQ(grownHeight, 20);
    EXPECT_EQ(footerDown, 40);
    EXPECT_EQ(okMoved.x, 90);
    EXPECT_EQ(okMoved.y, 60);
    // Cancel leaves the caller's frame as it was.
    EXPECT_EQ(target.header.cellCount(), 2);
    EXPECT_EQ(dialog.okFlag, 0);
}

TEST_F(PageFrameDialogOnScreen, AZoomKeyZoomsTheBandUnderThePointerAboutThePointer)
{
    HeaderFooterLayout target;
    FillFrame(target);
    target.headerHeight = 3;
    target.footerHeight = 3;
    PageFrameDialog dialog(nullptr, &target, nullptr, printer.get());
    // Where a client point of each band lies in its layout, before and after the key.
    IntPoint headerBefore, headerAfter, footerBefore, footerAfter, footerAtPointerBefore, footerAtPointerAfter;
    run(dialog, [&](HWND h) {
        LayoutEditorWindow* header = dialog.headerEditor();
        LayoutEditorWindow* footer = dialog.footerEditor();
        IntRect area;
        footer->clientRect(area);
        const IntPoint aside(area.left + 5, area.top + 5);
        const IntPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        POINT screen{middle.x, middle.y};
        ClientToScreen(footer->handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        PumpMessages(5);
        headerBefore = header->toLayout(aside);
        footerBefore = footer->toLayout(aside);
        footerAtPointerBefore = footer->toLayout(middle);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(LayoutCmdZoomIn, 1), 0);
        PumpMessages(5);
        headerAfter = header->toLayout(aside);
        footerAfter = footer->toLayout(aside);
        footerAtPointerAfter = footer->toLayout(middle);
    }, IDCANCEL);
    EXPECT_EQ(headerAfter.x, headerBefore.x) << "the header is not under the pointer";
    EXPECT_EQ(headerAfter.y, headerBefore.y);
    EXPECT_TRUE(footerAfter.x != footerBefore.x || footerAfter.y != footerBefore.y) << "the footer zoomed";
    EXPECT_NEAR(footerAtPointerAfter.x, footerAtPointerBefore.x, 2) << "about the pointer";
    EXPECT_NEAR(footerAtPointerAfter.y, footerAtPointerBefore.y, 2);
}

TEST_F(PageFrameDialogOnScreen, OkCopiesTheEditedFrameBackInMemory)
{
    HeaderFooterLayout target;
    PageFrameDialog dialog(nullptr, &target, nullptr, printer.get());
    run(dialog, [&](HWND h) {
        SetDlgItemTextA(h, PageFrameDialog::ItemFooterHeight, "4");
        LayoutEditorWindow* header = dialog.headerEditor();
        const IntRect band = header->pageRect();
        header->layout()->splitHorizontally(IntPoint(band.left + 10, (band.top + band.bottom) / 2), 0);
    }, IDOK);
    EXPECT_EQ(dialog.okFlag, 1);
    EXPECT_EQ(target.header.cellCount(), 2);
    EXPECT_EQ(target.footerHeight, 4);
    EXPECT_EQ(target.headerHeight, 8);
}

TEST_F(PageFrameDialogOnScreen, OnAFileAnEmptyFrameLeavesTheFileAndADamagedOneIsWrittenOnlyAfterAsking)
{
    // An existing frame file whose layouts are both empty: OK writes nothing.
    const String empty = folder / "EMPTY.CZN";
    {
        HeaderFooterLayout frame;
        ASSERT_EQ(frame.save(empty.c_str()), 1);
    }
    const auto emptyBytes = archivetest::ReadFileBytes(empty.c_str());
    WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
    GetFileAttributesExA(empty.c_str(), GetFileExInfoStandard, &before);
    Sleep(20);
    {
        PageFrameDialog dialog(nullptr, empty.c_str(), "DEFAULT.CZN", printer.get());
        run(dialog, [](HWND) {}, IDOK);
        EXPECT_EQ(dialog.okFlag, 1);
    }
    GetFileAttributesExA(empty.c_str(), GetFileExInfoStandard, &after);
    EXPECT_EQ(archivetest::ReadFileBytes(empty.c_str()), emptyBytes);
    EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);

    // A damaged file: the dialog opens empty, and OK with a layout asks before it writes over the file.
    const String damaged = folder / "DAMAGED.CZN";
    archivetest::WriteFileBytes(damaged.c_str(), archivetest::Bytes().i32(77).i32(1).i32(2));
    shown = "";
    {
        PageFrameDialog dialog(nullptr, damaged.c_str(), "DEFAULT.CZN", printer.get());
        run(dialog, [&](HWND) {
            EXPECT_TRUE(dialog.unreadable);
            EXPECT_EQ(dialog.headerEditor()->layout()->cellCount(), 0);
            LayoutEditorWindow* header = dialog.headerEditor();
            const IntRect band = header->pageRect();
            header->layout()->splitVertically(IntPoint((band.left + band.right) / 2, band.top + 1), 0);
        }, IDOK);
        EXPECT_EQ(dialog.okFlag, 1);
    }
    EXPECT_NE(std::string(shown.c_str()).find("could not be read when the dialog opened"), std::string::npos)
        << shown.c_str();
    // The written frame reads back and writes the same bytes again.
    HeaderFooterLayout reread;
    ASSERT_EQ(reread.load(damaged.c_str(), true), 1);
    EXPECT_EQ(reread.header.cellCount(), 2);
    const String again = folder / "AGAIN.CZN";
    ASSERT_EQ(reread.save(again.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(again.c_str()), archivetest::ReadFileBytes(damaged.c_str()));
}

TEST_F(PageFrameDialogOnScreen, NoToTheDamagedFileQuestionKeepsTheFileAndTheDialog)
{
    // A page frame file cut short: an archive of the right type that does not read to its end.
    const String damaged = folder / "KEPT.CZN";
    {
        HeaderFooterLayout frame;
        FillFrame(frame);
        ASSERT_EQ(frame.save(damaged.c_str()), 1);
    }
    std::vector<uint8_t> bytes = archivetest::ReadFileBytes(damaged.c_str());
    bytes.resize(bytes.size() / 2);
    archivetest::Bytes junk;
    junk.v = bytes;
    archivetest::WriteFileBytes(damaged.c_str(), junk);
    PageFrameDialog dialog(nullptr, damaged.c_str(), "DEFAULT.CZN", printer.get());
    // A real box this time, answered No by its button.
    SetUnattended(false, nullptr);
    HWND question = nullptr;
    bool openAfterNo = false, unreadable = false;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            PumpMessages(5);
            unreadable = dialog.unreadable;
            LayoutEditorWindow* header = dialog.headerEditor();
            const IntRect band = header->pageRect();
            header->layout()->splitVertically(IntPoint((band.left + band.right) / 2, band.top + 1), 0);
            PostMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog.handle(), IDOK)));
            return true;
        })
        .then([&] {
            question = FindWindowA("#32770", "Page layout");
            return question != nullptr && question != dialog.handle() && IsWindowVisible(question);
        })
        .then([&] {
            PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(question, IDNO)));
            return true;
        })
        .then([&] { return !IsWindow(question); })
        .then([&] {
            PumpMessages(5);
            openAfterNo = IsWindowVisible(dialog.handle()) != 0;
            ClickItem(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start(40, 30000);
    dialog.run(1);
    SetUnattended(true, &shown);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(dialog.okFlag, 0);
    EXPECT_EQ(archivetest::ReadFileBytes(damaged.c_str()), junk.v);
}

TEST_F(PageFrameDialogOnScreen, WithoutTheRightToChangeTemplatesOkWritesNothingAndStaysOpen)
{
    auto saved = TheDatabaseHooks().hasRights;
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & 4u) == 0; };
    const String path = folder / "NEW.CZN";
    PageFrameDialog dialog(nullptr, path.c_str(), "DEFAULT.CZN", printer.get());
    bool openAfterOk = false;
    run(dialog, [&](HWND h) {
        LayoutEditorWindow* header = dialog.headerEditor();
        const IntRect band = header->pageRect();
        header->layout()->splitVertically(IntPoint((band.left + band.right) / 2, band.top + 1), 0);
        ClickItem(h, IDOK);
        PumpMessages(5);
        openAfterOk = IsWindow(h) && IsWindowVisible(h);
    }, IDCANCEL);
    TheDatabaseHooks().hasRights = saved;
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(dialog.okFlag, 0);
    EXPECT_FALSE(FileExists(path.c_str()));
    EXPECT_FALSE(FileExists((folder / "NEW.CZN.new").c_str())) << "nothing is left beside it";
}

TEST_F(PageFrameDialogOnScreen, AFileOfAnotherExtensionIsTakenWithTheDefaultOne)
{
    HeaderFooterLayout frame;
    FillFrame(frame);
    const String stored = folder / "NEST.CZN";
    ASSERT_EQ(frame.save(stored.c_str()), 1);
    PageFrameDialog dialog(nullptr, (folder / "NEST.txt").c_str(), "DEFAULT.CZN", printer.get());
    int cells = -1;
    std::string title;
    run(dialog, [&](HWND h) {
        cells = dialog.headerEditor()->layout()->cellCount();
        char text[MAX_PATH + 64] = {};
        GetWindowTextA(h, text, sizeof text);
        title = text;
    }, IDCANCEL);
    EXPECT_EQ(std::string(dialog.filePath.c_str()), std::string(stored.c_str()));
    EXPECT_EQ(cells, 2);
    EXPECT_NE(title.find(" - "), std::string::npos);
    EXPECT_NE(title.find("NEST.CZN"), std::string::npos);
}

// The editor window between a tree and a remove bin, with a layout of two cells side by side: the first
// names the name field.
class LayoutEditorDropOnScreen : public PageFrameDialogOnScreen {
protected:
    void SetUp() override
    {
        PageFrameDialogOnScreen::SetUp();
        // The editor's bars as the programs make them at start-up; the other tests here keep none.
        savedHooks = TheScrollBarHooks();
        InstallScrollBarHooks();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 620, 420));
        editor = new LayoutEditorWindow(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 600, 200)),
                                        WS_CHILD | WS_VISIBLE, true, 0, printer.get());
        bin = new FieldRemoveTarget(host.get(), LayoutRule::constructWithRect(IntRect(0, 220, 80, 300)), "Remove");
        auto* layout = new LabelLayout();
        editor->setLayout(layout, 1);
        editor->setPage(100, 20, false);
        page = editor->pageRect();
        ASSERT_GT(page.width(), 0);
        ASSERT_EQ(layout->splitVertically(IntPoint(page.left + page.width() / 2, page.top + 5), 0), 1);
        layout->cells.at(0)->fieldId = NameField;
        ASSERT_EQ(editor->rebuildFields(), 1);
        PumpMessages(5);
    }
    void TearDown() override
    {
        host.reset();
        TheScrollBarHooks() = savedHooks;
        PageFrameDialogOnScreen::TearDown();
    }
    // Client points of the left and right cell's middles.
    IntPoint left() const { return editor->toClient(IntPoint(page.left + page.width() / 4, page.top + page.height() / 2)); }
    IntPoint right() const
    {
        return editor->toClient(IntPoint(page.left + 3 * page.width() / 4, page.top + page.height() / 2));
    }
    LayoutCell* cell(int index) const { return editor->layout()->cells.at(index); }

    ScrollBarHooks savedHooks;
    std::unique_ptr<ControlHost> host;
    LayoutEditorWindow* editor = nullptr;
    FieldRemoveTarget* bin = nullptr;
    IntRect page;
};

TEST_F(LayoutEditorDropOnScreen, FieldsDropIntoEmptyCellsMoveToEmptyOnesAndLeaveOnTheBin)
{
    // The left cell is the name field's (index 0 is the cell split off on the right).
    LayoutCell* named = cell(editor->layout()->cellIndexAt(editor->toLayout(left())));
    LayoutCell* empty = cell(editor->layout()->cellIndexAt(editor->toLayout(right())));
    ASSERT_NE(named, empty);
    if (named->fieldId != NameField)
        std::swap(named->fieldId, empty->fieldId);
    editor->rebuildFields();
    named->makeElement(nullptr);
    TableRegistry& registry = GetTableRegistry();

    // Dropped from elsewhere onto the named cell: nothing changes.
    registry.beginDrag(registry.openCopy(NumberField), nullptr, nullptr, IntPoint());
    EXPECT_FALSE(editor->dropOn(left()));
    EXPECT_EQ(named->fieldId, NameField);
    EXPECT_EQ(editor->fields.count(), 1);
    // Onto the empty cell: it takes the field and an element.
    registry.beginDrag(registry.openCopy(NumberField), nullptr, nullptr, IntPoint());
    EXPECT_TRUE(editor->dropOn(right()));
    EXPECT_EQ(empty->fieldId, NumberField);
    EXPECT_NE(empty->element, nullptr);
    EXPECT_EQ(editor->fields.count(), 2);

    // Moved within onto an occupied cell: nothing changes.
    editor->startDrag(editor->fields.at(editor->findField(NameField, 0)), left());
    EXPECT_FALSE(editor->dropOn(right()));
    EXPECT_EQ(named->fieldId, NameField);
    EXPECT_EQ(empty->fieldId, NumberField);

    // Out onto the bin: the cell is emptied and its placed field goes.
    editor->startDrag(editor->fields.at(editor->findField(NumberField, 0)), right());
    EXPECT_TRUE(bin->dropOn(IntPoint(5, 5)));
    EXPECT_EQ(empty->fieldId, 0);
    EXPECT_EQ(empty->element, nullptr);
    EXPECT_EQ(editor->fields.count(), 1);

    // Moved within onto the cell now empty: field and element go together.
    TextStyle* element = named->element;
    editor->startDrag(editor->fields.at(editor->findField(NameField, 0)), left());
    EXPECT_TRUE(editor->dropOn(right()));
    EXPECT_EQ(named->fieldId, 0);
    EXPECT_EQ(named->element, nullptr);
    EXPECT_EQ(empty->fieldId, NameField);
    EXPECT_EQ(empty->element, element);

    // Zoomed in, the page is wider than the editor: its bar scrolls the view across.
    editor->zoomIn(nullptr);
    editor->zoomIn(nullptr);
    ScrollBar* across = editor->horizontalScrollBar();
    ASSERT_NE(across, nullptr);
    int low = 0, high = 0;
    across->range(low, high);
    EXPECT_GT(high, 0);
    const IntRect before = editor->viewRect();
    across->setPosition(0, true, true);
    EXPECT_LT(editor->viewRect().left, before.left);
    EXPECT_EQ(editor->viewRect().width(), before.width());
    editor->zoomToPage();
    across->range(low, high);
    EXPECT_EQ(high, 0) << "the whole page fits: no bar";

    // A tooltip names the cell's field.
    String tip;
    ASSERT_EQ(editor->tooltipText(tip, right()), 1);
    EXPECT_EQ(std::string(tip.c_str()), "Name");
    SaveScreenshot("layout-editor-drops");
}

} // namespace

namespace {

TEST_F(PageFrameDialogOnScreen, TheCellMenuOffersOnlyTheSplitsOnTheWholeLabelAndItsCommandsEdit)
{
    ControlHost host(IntRect(20, 20, 520, 220));
    auto* editor = new LabelLayoutEditor(&host, LayoutRule::constructWithRect(IntRect(0, 0, 400, 100)),
                                         WS_CHILD | WS_VISIBLE, printer.get());
    editor->setTargetRect(IntRect(0, 0, 400, 100));
    struct Case {
        IntPoint at;
        int items;        // 0: no menu
        bool properties;  // the last item enabled
    };
    auto menuAt = [&](const IntPoint& at, bool& propertiesEnabled) {
        HMENU menu = CreatePopupMenu();
        const int shown = editor->fillContextMenu(menu, at);
        const int items = shown ? GetMenuItemCount(menu) : 0;
        propertiesEnabled = items > 2 && !(GetMenuState(menu, LayoutCmdCellProperties, MF_BYCOMMAND) & MF_GRAYED);
        DestroyMenu(menu);
        return items;
    };
    bool enabled = false;
    EXPECT_EQ(menuAt(IntPoint(50, 50), enabled), 2) << "the whole label: the two splits";
    EXPECT_EQ(menuAt(IntPoint(450, 50), enabled), 0) << "outside the label: no menu";

    menuAt(IntPoint(200, 50), enabled);
    ASSERT_TRUE(editor->runCommand(LayoutCmdSplitVertically));
    EXPECT_EQ(editor->layout()->cellCount(), 2);
    EXPECT_EQ(menuAt(IntPoint(300, 50), enabled), 6);
    EXPECT_FALSE(enabled) << "a cell without a field has no properties";
    editor->layout()->cellAt(IntPoint(300, 50))->fieldId = NameField;
    editor->layout()->cellAt(IntPoint(300, 50))->makeElement(nullptr);
    EXPECT_EQ(menuAt(IntPoint(300, 50), enabled), 6);
    EXPECT_TRUE(enabled);

    // Split the right half across at the stored point, then delete the cells back to the whole label.
    ASSERT_TRUE(editor->runCommand(LayoutCmdSplitHorizontally));
    EXPECT_EQ(editor->layout()->cellCount(), 3);
    menuAt(IntPoint(300, 75), enabled);
    ASSERT_TRUE(editor->runCommand(LayoutCmdDeleteCell));
    EXPECT_EQ(editor->layout()->cellCount(), 2);
    menuAt(IntPoint(100, 50), enabled);
    ASSERT_TRUE(editor->runCommand(LayoutCmdDeleteCell));
    EXPECT_EQ(editor->layout()->cellCount(), 0);
    EXPECT_FALSE(editor->runCommand(4711));
}

} // namespace
