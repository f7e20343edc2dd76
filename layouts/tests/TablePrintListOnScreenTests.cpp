// The table print list on the test display over the A4 test printer: value tables and list views cut
// into printed blocks, report-list caption rows, the focused control, the bounded printf, the printer
// definition it loads for itself, and a two-page printout drawn into memory bitmaps, paged with the keys,
// printed to a file and closed with Escape.

#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintoutPanel.h"
#include "layouts/TablePrintList.h"
#include "layouts/TablePrintoutWindow.h"
#include "layouts/tests/TablePrintListFixture.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/ListView.h"
#include "controls/ReportListView.h"
#include "controls/StatusBar.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "database/TablePrintout.h"
#include "database/ValueTable.h"
#include "database/tests/ValueTableKit.h"
#include "foundation/tests/TestKit.h"
#include "foundation/ProgramPaths.h"
#include "framework/DrawContext.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testkit::ScratchFolder;
using valuetabletest::KeyedTable;

namespace {

// A page drawn on a white 32-bit bitmap, the device page scaled to the bitmap's width.
struct PageImage {
    int width = 0;
    int height = 0;
    double scale = 0; // bitmap pixels per printer device unit
    // Row by row from the top, width values to a row, with blue in the lowest byte, then green and
    // red.
    std::vector<uint32_t> pixels;

    // Dark means that all three colours are below 128, so mid-grey 0x808080 is not dark but
    // 0x7F7F7F is. The coordinates are not checked; the caller keeps them inside the bitmap.
    bool dark(int x, int y) const
    {
        const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
        return (p & 0xFF) < 128 && (p >> 8 & 0xFF) < 128 && (p >> 16 & 0xFF) < 128;
    }
    // The dark pixels' bounding box within a rectangle of device units; empty when there are none.
    IntRect ink(const IntRect& device) const
    {
        // Starts inside out, so the first dark pixel sets all four sides. Dark pixels at (10, 4)
        // and (12, 6) give 10, 4, 12, 6: right and bottom name the last dark pixel itself. A right
        // side still at -1 means none was found.
        IntRect box(1 << 30, 1 << 30, -1, -1);
        // The rectangle comes in device units but the box is answered in bitmap pixels, so callers
        // divide by scale to compare it with the page. Clamping to the bitmap keeps dark within
        // the pixels.
        for (int y = std::max(0, int(device.top * scale)); y < std::min(height, int(device.bottom * scale)); ++y)
            for (int x = std::max(0, int(device.left * scale)); x < std::min(width, int(device.right * scale)); ++x)
                if (dark(x, y))
                    box = IntRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y));
        return box.right < 0 ? IntRect() : box;
    }
    // As a 24-bit BMP for looking at.
    void save(const std::string& path) const
    {
        // A picture that cannot be opened is skipped without failing the test.
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return;
        // BMP rows are padded to a multiple of four bytes: 620 pixels need 1860 bytes, which fits
        // already, while 621 need 1863 and take 1864.
        const int row = (width * 3 + 3) & ~3;
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        file.bfType = 0x4D42;
        // The pixels follow the two headers directly, since a 24-bit bitmap needs no colour table.
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + DWORD(row * height);
        info.biSize = sizeof info;
        info.biWidth = width;
        // A negative height stores the top row first, which is the order of pixels.
        info.biHeight = -height;
        info.biPlanes = 1;
        info.biBitCount = 24;
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info, sizeof info, 1, f);
        // One buffer serves all the rows; the padding at its end is never written to and stays
        // zero.
        std::vector<unsigned char> line(size_t(row), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
                line[size_t(x) * 3] = p & 0xFF;
                line[size_t(x) * 3 + 1] = p >> 8 & 0xFF;
                line[size_t(x) * 3 + 2] = p >> 16 & 0xFF;
            }
            std::fwrite(line.data(), 1, line.size(), f);
        }
        std::fclose(f);
    }
};

// Draws one page through the panel's own drawPage into a memory bitmap and copies the pixels out,
// so that the tests can measure the ink. Pages are numbered from 1 here.
PageImage RenderPage(PrintoutPanel* panel, PrinterDC* printer, int page, int width)
{
    PageImage image;
    const int deviceWidth = GetDeviceCaps(printer->hdc(), HORZRES);
    const int deviceHeight = GetDeviceCaps(printer->hdc(), VERTRES);
    image.width = width;
    // Keeps the page's proportions. Multiplying first keeps the integer division exact enough: at
    // width 620, a device page of 4000 by 6000 gives a height of 930.
    image.height = width * deviceHeight / deviceWidth;
    image.scale = double(width) / deviceWidth;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The screen's context served only as the pattern for the memory one, so it can go back at
    // once.
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    // Negative for rows from the top down, which the indexing in dark and save relies on.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The bitmap starts out all zero, which is black; without this fill every untouched pixel
    // would count as ink.
    PatBlt(memory, 0, 0, image.width, image.height, WHITENESS);
    {
        DrawContext dc;
        dc.begin(memory);
        // Must come before the extents, which GDI ignores in the default mapping mode. With them
        // the panel draws in printer units and GDI scales the result down to the bitmap.
        dc.setMapMode(MM_ANISOTROPIC);
        dc.setWindowExtent(IntPoint(deviceWidth, deviceHeight));
        dc.setViewportExtent(IntPoint(image.width, image.height));
        dc.setTextColor(Colour(0, 0, 0));
        dc.setBkColor(Colour(255, 255, 255));
        panel->drawPage(page, &dc);
        dc.end();
    }
    // GDI may still hold drawing calls in its batch; they must be carried out before the pixels
    // are read directly.
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    // The memory behind bits belongs to the bitmap, so the pixels are copied before it is deleted.
    image.pixels.assign(p, p + size_t(image.width) * size_t(image.height));
    // A bitmap must not be deleted while it is selected into a context, so the old one is put back
    // first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return image;
}


// A printed block is turned on its side: each table row becomes a block column, after one column
// of keys. Fifteen rows thus make 16 columns, and a sixteenth row starts a second block.
TEST_F(TablePrintListOnScreen, AValueTablePrintsInBlocksOfFifteenRowsWithItsKeys)
{
    ValueTable fifteen = KeyedTable(3, 15);
    list->printValueTable(fifteen, 0, nullptr, EntryBottomBorder);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(blocks()[0]->columnCount(), 16);

    // Empties the printout, as blocks would otherwise find the first table's block too.
    list->printout()->clear(false);
    ValueTable sixteen = KeyedTable(3, 16);
    // Index 15 is the sixteenth row, the only one in the second block, so the marker and the zero
    // both show up there.
    sixteen.cell(0, 15) = ValueTable::Marker;
    sixteen.cell(1, 15) = 0;
    list->printValueTable(sixteen, 0, nullptr, EntryBottomBorder);
    const std::vector<PrintTextBlock*> cut = blocks();
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0]->columnCount(), 16);
    ASSERT_EQ(cut[1]->columnCount(), 2);
    // A sixteenth of 100, the share a column has in a full block: the short block keeps that width
    // instead of spreading over the page.
    EXPECT_DOUBLE_EQ(cut[1]->column(1)->widthPercent, 6.25);
    // The table's rows across (keys on the top line), its columns down (keys on the left).
    EXPECT_EQ(text(cut[0], 0, 0), "");
    EXPECT_EQ(text(cut[0], 1, 0), "100.00");
    EXPECT_EQ(text(cut[0], 0, 1), "10.00");
    // The cell where row key 200 meets column key 30, so the value also shows that rows and
    // columns were not swapped.
    EXPECT_EQ(text(cut[0], 2, 3), "230.00");
    EXPECT_EQ(text(cut[1], 1, 0), "1600.00");
    EXPECT_EQ(text(cut[1], 1, 1), "n/a");
    EXPECT_EQ(text(cut[1], 1, 2), "") << "nothing for 0";
    EXPECT_EQ(text(cut[1], 1, 3), "1630.00");
    EXPECT_EQ(cut[1]->headingEntries, 2);
}

// With one frozen column and four columns to a block, each block has room for three new ones: the
// nine others fill three blocks, which begin with C1, C4 and C7 after the repeated C0.
TEST_F(TablePrintListOnScreen, AListViewPrintsItsShownColumnsInBlocksThatRepeatTheFrozenOnes)
{
    auto* view = new ListView(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)),
                              WS_CHILD | WS_VISIBLE | LVS_REPORT, 700);
    // The widths run from 40 to 130, all different, so a share worked out from the wrong column
    // would show.
    for (int c = 0; c < 10; ++c)
        view->insertColumn(c, ("C" + std::to_string(c)).c_str(), 40 + 10 * c, c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, -1);
    for (int r = 0; r < 3; ++r) {
        const int at = view->insertItem(new ListViewItem(view, ("row " + std::to_string(r)).c_str(), -1, nullptr), -1);
        // Starts at 1 because the item's own label already fills column 0.
        for (int c = 1; c < 10; ++c)
            view->setItemTextF(at, c, "%d.%d", r, c);
    }
    list->printListView(view, nullptr, 1, 4);
    const std::vector<PrintTextBlock*> cut = blocks();
    ASSERT_EQ(cut.size(), 3u);
    for (size_t b = 0; b < cut.size(); ++b) {
        ASSERT_EQ(cut[b]->columnCount(), 4) << b;
        EXPECT_EQ(text(cut[b], 0, 0), "C0");
        EXPECT_EQ(text(cut[b], 1, 0), "C" + std::to_string(1 + 3 * b));
        EXPECT_EQ(text(cut[b], 0, 3), "row 2");
        EXPECT_EQ(cut[b]->rowCount(), 4);
        double total = 0;
        for (int c = 0; c < 4; ++c)
            total += cut[b]->column(c)->widthPercent;
        // The shares are worked out within each block, not over the whole list. In the first, 40
        // of 220 pixels give about 18.18 percent.
        EXPECT_NEAR(total, 100.0, 1e-9);
    }
    EXPECT_EQ(text(cut[0], 2, 2), "1.2");
    EXPECT_EQ(cut[0]->column(2)->alignment, 1) << "the screen's alignment";
    EXPECT_NEAR(cut[0]->column(0)->widthPercent, 40.0 * 100 / (40 + 50 + 60 + 70), 1e-9);

    list->printout()->clear(false);
    // The rows are still there; only the widths change.
    for (int c = 0; c < 10; ++c)
        view->setColumnWidth(c, 0);
    list->printListView(view, nullptr, 1, 4);
    EXPECT_EQ(list->printout()->itemCount(), 0) << "columns all of width 0 print nothing";
}

TEST_F(TablePrintListOnScreen, AReportListsCaptionRowsCloseTheBlock)
{
    auto* view = new ReportListView(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)),
                                    WS_CHILD | WS_VISIBLE, 701, true);
    view->insertColumn(-1, "Name", 140, -1);
    view->insertColumn(-1, "Size", 60, 1);
    view->addGroup(new ReportGroupRow(view, 1, "Ducts", -1, nullptr, true));
    view->addGroup(new ReportGroupRow(view, 2, "Fittings", -1, nullptr, true));
    // The inner 1 puts the row in the group Ducts, the outer one names the Size column.
    for (int i = 0; i < 2; ++i)
        view->setCellTextF(view->addRow(new ReportTextRow(view, ("duct " + std::to_string(i)).c_str(), -1, nullptr), 1), 1,
                           "%d", i);
    view->addRow(new ReportTextRow(view, "elbow", -1, nullptr), 2);
    list->printReportList(view, nullptr);

    // Header, footer and other kinds of item would leave no entry here, so the comparison covers
    // just the order of blocks and texts.
    std::vector<std::string> shape; // the printout's items: blocks by their data rows, texts by their lines
    for (int i = 0; i < list->printout()->itemCount(); ++i) {
        PrintItem* item = list->printout()->item(i);
        if (auto* b = dynamic_cast<PrintTextBlock*>(item)) {
            std::string rows = "block";
            for (int r = 1; r < b->rowCount(); ++r)
                rows += " " + text(b, 0, r);
            shape.push_back(rows);
            EXPECT_EQ(text(b, 1, 0), "Size");
            EXPECT_NEAR(b->column(0)->widthPercent, 140 * 100.0 / 200, 1e-9);
        } else if (auto* t = dynamic_cast<WrappedTextItem*>(item)) {
            for (const String& s : t->lines)
                shape.push_back(std::string("text ") + s.c_str());
        }
    }
    // Each group caption comes as an empty line and the name, then a fresh block with the column
    // captions repeated. No empty block precedes the first group.
    EXPECT_EQ(shape, (std::vector<std::string>{"text ", "text Ducts", "block duct 0 duct 1", "text ", "text Fittings",
                                               "block elbow"}));
}

TEST_F(TablePrintListOnScreen, TheFocusedControlPrintsByItsKindAndAnUnknownOneOnlyGetsTheHeader)
{
    HWND edit = host->addItem("EDIT", "plain", 0, 900, IntRect(0, 0, 100, 20));
    SetFocus(edit);
    // False says that nothing was printed for the control, yet the header and footer have been
    // added, hence the two items.
    EXPECT_FALSE(list->printFocused());
    ASSERT_EQ(list->printout()->itemCount(), 2);
    EXPECT_EQ(list->printout()->item(0)->kind, PrintItem::KindHeader);
    EXPECT_EQ(list->printout()->item(1)->kind, PrintItem::KindFooter);
    String untitled;
    list->text(untitled);
    // The edit's own text, "plain", is not taken as the title.
    EXPECT_STREQ(untitled.c_str(), "Table");

    list->printout()->clear(false);
    auto* view = new ListView(host.get(), LayoutRule::constructWithRect(IntRect(0, 30, 300, 200)),
                              WS_CHILD | WS_VISIBLE | LVS_REPORT, 702);
    view->insertColumn(0, "Name", 80, LVCFMT_LEFT, -1);
    view->insertColumn(1, "Size", 80, LVCFMT_LEFT, -1);
    view->insertItem(new ListViewItem(view, "flange", -1, nullptr), -1);
    view->setText("Seams");
    // printFocused takes no control as an argument; it goes by the keyboard focus, so the focus
    // has to be set before each call.
    SetFocus(view->handle());
    EXPECT_TRUE(list->printFocused());
    String caption;
    list->text(caption);
    EXPECT_STREQ(caption.c_str(), "Seams");
    const std::vector<PrintTextBlock*> cut = blocks();
    ASSERT_EQ(cut.size(), 1u) << "all columns in one block";
    EXPECT_EQ(cut[0]->columnCount(), 2);
    ASSERT_TRUE(cut[0]->font);
    // No font was passed in, so the pitch of 0.6 is printFocused's own choice.
    EXPECT_DOUBLE_EQ(cut[0]->font->pitch, 0.6);

    // In icons (a catalogue's, say) the rows print by their labels, whatever columns stand behind them.
    list->printout()->clear(false);
    view->insertItem(new ListViewItem(view, "bend", -1, nullptr), -1);
    // Two columns and their captions remain behind the icons, and the missing blocks below show
    // that they are not printed.
    view->setViewKind(ListViewIcon);
    SetFocus(view->handle());
    EXPECT_TRUE(list->printFocused());
    std::vector<std::string> lines;
    for (int i = 0; i < list->printout()->itemCount(); ++i)
        if (auto* t = dynamic_cast<WrappedTextItem*>(list->printout()->item(i)))
            for (const String& line : t->lines)
                lines.push_back(line.c_str());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "flange"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bend"), lines.end());
    EXPECT_TRUE(blocks().empty());
}

TEST_F(TablePrintListOnScreen, PrintfIsBoundedAndNeverTakesItsArgumentAsAFormat)
{
    const std::string huge(5000, 'x');
    // The answer is the number of characters kept, not the 5000 that the full text would have had.
    EXPECT_EQ(list->printf("%s", huge.c_str()), 1023);
    // Percent signs within the argument are plain text: the six characters come out as they are.
    EXPECT_EQ(list->printf("%s", "%n%s%d"), 6);
    EXPECT_EQ(list->printf(nullptr), 0);
    auto* text = dynamic_cast<WrappedTextItem*>(list->printout()->item(0));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->lines.size(), 1u);
    // Without a line break the second text continues the first one's line, giving 1029 characters,
    // and the null format added nothing.
    EXPECT_EQ(text->lines[0].length(), 1023 + 6);
}

TEST_F(TablePrintListOnScreen, WithoutAPrinterTheWindowLoadsItsOwnDefinition)
{
    EXPECT_FALSE(list->ownsPrinter());
    EXPECT_EQ(list->printer(), printer.get());

    // A definition of the second test printer in the program folder.
    ScratchFolder folder;
    // The paths are global; the fixture's TearDown resets them, so the scratch folder is not left
    // behind for other tests.
    ProgramPaths& paths = TheProgramPaths();
    paths.addPath(PathMain, folder.withoutSlash().c_str());
    paths.loaded = 1;
    // A different printer from the fixture's, so the name checked below can only have come from
    // the saved definition.
    std::unique_ptr<PrinterDC> second = OpenTestPrinter(TestPrinterB);
    ASSERT_NE(second, nullptr);
    // The file must be on disk before the next list is built, as a null printer makes the
    // constructor look for it.
    ASSERT_EQ(second->saveDefinitionAs((folder / "MISPRINT.PRD").c_str()), 1);

    auto* own = new TablePrintList(host.get(), nullptr);
    EXPECT_TRUE(own->ownsPrinter());
    EXPECT_STREQ(own->printer()->definitionFile().c_str(), (folder / "MISPRINT.PRD").c_str());
    EXPECT_STREQ(own->printer()->printerName().c_str(), TestPrinterB);
    EXPECT_TRUE(own->printer()->hasDevice());
    String caption;
    own->text(caption);
    EXPECT_STREQ(caption.c_str(), "Print Preview");
}

// A table editor's records: each one's heading, its block with the first row as headings, and a preferred
// page break after it (a page fills with whole records); the printout reaches the printer.
TEST_F(TablePrintListOnScreen, EditorRecordsPrintOnAPageEach)
{
    std::vector<PrintedTableRecord> records(2);
    for (int i = 0; i < 2; ++i) {
        records[size_t(i)].heading.format("\nSupport \"S%d\"", i + 1);
        records[size_t(i)].block.widthPercent = {50, 50};
        records[size_t(i)].block.rows = {{String("Values"), String()}, {String("Type"), String("Trapeze")}};
    }
    TablePrintout printout("Supports");
    for (const PrintedTableRecord& record : records)
        printout.record(record);
    FillTablePrintList(*list, printout);
    list->run(false, false);
    PrintoutPanel* panel = list->printout();
    ASSERT_EQ(blocks().size(), 2u);
    EXPECT_EQ(text(blocks()[1], 1, 1), "Trapeze");
    int breaks = 0;
    // Only marks with the value 1 are counted, which is the preferred kind of break; it does not
    // force a new page.
    for (int i = 0; i < panel->itemCount(); ++i)
        if (auto* mark = dynamic_cast<PageBreakMark*>(panel->item(i)))
            breaks += mark->value == 1 ? 1 : 0;
    EXPECT_EQ(breaks, 2) << "a preferred break after each record";
    EXPECT_EQ(panel->pageCount(), 1) << "two short records share a page";

    ScratchFolder folder;
    // Has to be set before the print command, which then writes to this file.
    panel->outputFile = folder / "records.ps";
    SendMessageA(list->handle(), WM_COMMAND, CmdPrintListPrint, 0);
    PumpMessages(50);
    const std::string postscript = testkit::ReadBytes((folder / "records.ps").c_str());
    int pages = 0;
    // The colon keeps the document's "%%Pages:" line out of the count, and searching on from at +
    // 1 avoids finding the same mark twice.
    for (size_t at = postscript.find("%%Page:"); at != std::string::npos; at = postscript.find("%%Page:", at + 1))
        ++pages;
    EXPECT_EQ(pages, 1) << "the page reaches the printer";
    EXPECT_NE(postscript.find("Supports"), std::string::npos) << "the document name";
}

// Follows one printout through its whole life: laid out, drawn and measured, paged, printed,
// closed. The order matters, since Escape destroys the window that the earlier steps use.
TEST_F(TablePrintListOnScreen, TwoPagesAreDrawnPagedWithTheKeysPrintedToAFileAndClosedWithEscape)
{
    list->begin("Stress table");
    PrintFont narrow;
    narrow.pitch = 0.6;
    // Twenty rows make a block of 15 and one of 5; the 80 lines that follow carry the printout on
    // to a second page.
    list->printValueTable(KeyedTable(4, 20), 0, &narrow, EntryBottomBorder);
    for (int i = 0; i < 80; ++i)
        list->printf("\nline %d of the listing", i + 1);
    list->run(false, false);
    PrintoutPanel* panel = list->printout();
    // Asserted because the loop below looks up both pages.
    ASSERT_EQ(panel->pageCount(), 2);
    EXPECT_EQ(panel->lastProblems(), 0) << "every key and cell fits its column";
    PumpMessages(50);

    const IntRect page = printer->pageRect();
    // first and last are item positions, here those of the header and the footer. page counts from
    // 0, whereas drawPage and currentPage count from 1.
    const int headerHeight = panel->item(panel->page(0).first)->height(printer.get(), nullptr);
    const int footerLine = panel->item(panel->page(0).last)->height(printer.get(), nullptr) * 2 / 3;
    const char* shots = std::getenv("SCREENSHOT_DIR");
    std::vector<IntRect> footers;
    for (int p = 1; p <= 2; ++p) {
        // The same 620 pixels for both pages, so the measured boxes are divided by the same scale.
        const PageImage image = RenderPage(panel, printer.get(), p, 620);
        if (shots)
            image.save(std::string(shots) + "/table-print-page" + std::to_string(p) + ".bmp");
        const int split = page.left + page.width() * 8 / 10;
        // The title centred in the left four fifths of the header, time and date beside it on the right.
        const IntRect title = image.ink(IntRect(page.left, page.top, split, page.top + headerHeight));
        ASSERT_GT(title.width(), 0) << p;
        // Turned back into device units to compare with the middle of the title's part; the
        // tolerance is 3 percent of the page width.
        const double centre = (title.left + title.right) / 2.0 / image.scale;
        EXPECT_NEAR(centre, (page.left + split) / 2.0, page.width() * 0.03) << p;
        // The upper third of the header holds the time, the rest the date.
        const IntRect time = image.ink(IntRect(split, page.top, page.right, page.top + headerHeight / 3));
        const IntRect date = image.ink(IntRect(split, page.top + headerHeight / 3, page.right, page.top + headerHeight));
        EXPECT_GT(time.width(), 0) << p;
        EXPECT_GT(date.width(), 0) << p;
        // The page number at the right of the footer, nothing left of it.
        const IntRect footerBand(page.left, page.bottom - footerLine, page.right, page.bottom);
        // The whole width of the band is measured, so any ink further left would pull number.left
        // out of the last third and fail the check.
        const IntRect number = image.ink(footerBand);
        ASSERT_GT(number.width(), 0) << p;
        EXPECT_GT(number.left / image.scale, page.left + page.width() * 2 / 3) << p;
        EXPECT_NEAR(number.right / image.scale, page.right, page.width() * 0.03) << p;
        footers.push_back(number);
        // p counts from 1 and page from 0, hence the subtraction.
        auto* footer = dynamic_cast<PrintTableRow*>(panel->item(panel->page(p - 1).last));
        ASSERT_NE(footer, nullptr);
        EXPECT_STREQ(footer->cellById(PageNumberCellId)->text.c_str(), ("Page " + std::to_string(p)).c_str());
    }

    // Page Down and Page Up on the preview step the shown page; the status pane and the buttons follow.
    SetFocus(panel->handle());
    TypeKey(panel->handle(), VK_NEXT);
    PumpMessages(20);
    EXPECT_EQ(panel->currentPage, 2);
    EXPECT_STREQ(list->statusBar()->pane(1)->text().c_str(), "Page 2");
    Screenshot("table-print-list-page2");
    // Pressed on the last page, where it must leave the shown page alone.
    TypeKey(panel->handle(), VK_NEXT);
    EXPECT_EQ(panel->currentPage, 2) << "no page after the last";
    TypeKey(panel->handle(), VK_PRIOR);
    PumpMessages(20);
    EXPECT_EQ(panel->currentPage, 1);
    Screenshot("table-print-list-page1");

    ScratchFolder folder;
    panel->outputFile = folder / "printout.ps";
    // Sent, so the command has been taken up when the call returns; the messages it leaves behind
    // are pumped before the flag and the file are looked at.
    SendMessageA(list->handle(), WM_COMMAND, CmdPrintListPrint, 0);
    PumpMessages(50);
    EXPECT_FALSE(list->isPrinting()) << "the end of the print run clears the flag";
    const std::string postscript = testkit::ReadBytes((folder / "printout.ps").c_str());
    int pages = 0;
    for (size_t at = postscript.find("%%Page:"); at != std::string::npos; at = postscript.find("%%Page:", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2);
    EXPECT_NE(postscript.find("Stress table"), std::string::npos) << "the document name";

    // Kept aside because the list may no longer be asked for its handle once Escape has closed it.
    HWND window = list->handle();
    TypeKey(panel->handle(), VK_ESCAPE);
    PumpMessages(50);
    EXPECT_FALSE(IsWindow(window));
    list = nullptr; // deleted by the host after its window went
}

} // namespace
