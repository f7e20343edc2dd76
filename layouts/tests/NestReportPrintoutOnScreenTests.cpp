// The nest report on the test printer: nests per page as the grid takes them, the pages and their range,
// the pictures filling their cells below and above the page frame's bands, the part lists held only for
// the page shown, a sheet whose part list cannot be held left out of a page that still prints, a missing
// page frame told and printed without bands, and the listing form's picture and rows for each sheet.

#include "ReportKit.h"

#include "controls/tests/ControlHost.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/MessageBox.h"
#include "jobs/JobItem.h"
#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "jobs/JobPart.h"
#include "layouts/LayoutReference.h"
#include "layouts/ListReport.h"
#include "layouts/LabelLayout.h"
#include "layouts/NestReportPrintout.h"
#include "layouts/PrinterDC.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "reports/PictureElements.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Builds a job of seven sheets with one placed part each and an eighth without, then lets the
// tests make printouts of it on a hosted window. A test sets the fields of a kind first,
// constructs the printout from it, shows and sizes the window, and calls show() to paint a page.
// Painting fills drawnPictures() and takes the part lists, so the checks read those, the digits of
// held() or captured pixels afterwards. The sheets are shared by whatever printouts a test makes,
// which is why the tests look at the use counts again once a printout is gone.
class NestReportOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        // Copied before the nesting classes are registered, so that TearDown can put back the
        // hooks as they stood before this test.
        savedHooks = TheRecordContextHooks();
        nesttest::RegisterNestingTestClasses();
        host = std::make_unique<ControlHost>(IntRect(0, 0, 700, 600));
        folder = archivetest::ScratchPath("nest-report\\");
        CreateDirectoryA(folder.c_str(), nullptr);
        // No report settings are given here; the listing test builds its own kind on a
        // ReportSettings that has a listing to name.
        kind = std::make_unique<NestPrintoutKind>(nullptr);
        kind->zoneFile = frame(0, 0).c_str();
        auto* item = new JobItem();
        item->quantity = 1;
        job.items.insertAt(item);
        auto* part = new JobPart(item, nesttest::SquarePart(50), 0, 0, 1, 1, 0);
        item->parts.insertAt(part);
        for (int s = 0; s < 7; ++s) {
            auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "S"), nullptr, nullptr);
            job.sheets.insertAt(sheet);
            // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a job
            // with fewer nests than it counts on; TearDown still runs.
            ASSERT_GT(sheet->layouts.addLayout(part, Point3(10, 10), 0, false, 1, 0, 0), 0);
        }
        // A sheet without a nest is not part of the report.
        job.sheets.insertAt(new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "E"), nullptr, nullptr));
    }

    void TearDown() override
    {
        // The sheets go while the job's item is still there, since their layouts place that item's
        // part, and before the hooks are put back.
        job.sheets.deleteAllObjects();
        TheRecordContextHooks() = savedHooks;
        OnScreenReportFixture::TearDown();
    }

    // A page frame of one name field in the header and the footer, with those heights in lines.
    std::string frame(int headerLines, int footerLines)
    {
        HeaderFooterLayout layout;
        for (LabelLayout* band : {&layout.header, &layout.footer}) {
            auto* cell = band->cells.insertAt(new LayoutCell());
            cell->fieldId = NameField;
            cell->makeElement(nullptr);
        }
        layout.headerHeight = headerLines;
        layout.footerHeight = footerLines;
        // Both heights are in the name, so frame(3, 2) writes frame-3-2.CZN beside the
        // frame-0-0.CZN that SetUp made and does not replace it.
        const std::string path = folder + "frame-" + std::to_string(headerLines) + "-" + std::to_string(footerLines) + ".CZN";
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and this
        // method returns a string. After a failed save the path is still handed back.
        EXPECT_EQ(layout.save(path.c_str()), 1);
        return path;
    }

    // UpdateWindow sends WM_PAINT directly, so the page has been painted when this returns and the
    // caller can check at once. It needs a visible window with something to repaint: hence the
    // whole client area is invalidated here, and the tests call ShowWindow beforehand.
    static void show(NestReportPrintout& printout, int page)
    {
        printout.currentPage = page;
        InvalidateRect(printout.handle(), nullptr, TRUE);
        UpdateWindow(printout.handle());
    }

    // The printout's client area as the display shows it, one COLORREF-ordered 0x00RRGGBB word a pixel.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint32_t> rgb;
        // Rows follow each other from the top without padding: in a capture 700 wide, at(5, 2)
        // reads word 1405. There is no range check; count() clips its rectangle before calling
        // this.
        uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
        // The pixels of r that pass the test.
        template <class Test> int count(const IntRect& r, Test test) const
        {
            // Right and bottom are exclusive. Parts of r outside the capture are left out
            // silently, so a count equal to the rectangle's area also shows that it lay wholly
            // inside.
            int n = 0;
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
                for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
                    n += test(at(x, y)) ? 1 : 0;
            return n;
        }
    };
    static Pixels capture(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        Pixels out;
        out.width = client.right;
        out.height = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = out.width;
        // A negative height asks GDI for a top-down bitmap, which makes the first word the top
        // left pixel as Pixels::at expects. With 32 bits a pixel the rows need no padding and can
        // be copied in one piece.
        info.bmiHeader.biHeight = -out.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC screen = GetDC(window);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, out.width, out.height, screen, 0, 0, SRCCOPY);
        // GDI may batch its calls, so the blit has to be flushed before the bitmap's memory is
        // read directly.
        GdiFlush();
        const auto* words = static_cast<const uint32_t*>(bits);
        out.rgb.assign(words, words + size_t(out.width) * size_t(out.height));
        // The words have been copied by now, as the memory behind bits goes with the bitmap. The
        // old bitmap is selected back first because one still selected into a DC cannot be
        // deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
        return out;
    }

    // One use count for each sheet in job order, written side by side: "11110000" means the first
    // four sheets are held once. The last digit belongs to the sheet without a nest. A count of
    // ten or more would shift the digits after it.
    std::string held() const
    {
        std::string out;
        for (int s = 0; s < job.sheets.count(); ++s)
            out += std::to_string(dynamic_cast<const Sheet*>(job.sheets.at(s))->partListUses);
        return out;
    }

    // Another printout holds sheet s in another mode and its list could not be built: this report cannot
    // hold it. Answers the sheet, to be let go by the caller.
    Sheet* heldElsewhereWithoutAList(int s)
    {
        auto* sheet = dynamic_cast<Sheet*>(job.sheets.at(s));
        // The count and the mode are set by hand with no printout behind them, so nothing else
        // takes this use away again. The caller sets partListUses back to 0 after its last check.
        sheet->partListUses = 1;
        sheet->partListMode = 2;
        return sheet;
    }

    RecordContextHooks savedHooks;
    std::unique_ptr<ControlHost> host;
    std::unique_ptr<NestPrintoutKind> kind;
    std::string folder;
    Job job;
};

TEST_F(NestReportOnScreen, NestsPerPageAndTheDefinitionsLastPageGiveThePages)
{
    struct Case {
        // perPage and lastPage go into the kind; nests and pages are expected back. Requests of 0
        // and -3 give one nest a page, and 1000 gives 16. Pages are rounded up: seven sheets at
        // four a page make 2. A lastPage of 0 sets no limit, and a larger one only cuts: 1 leaves
        // one of the two pages, while 9 leaves both.
        int perPage, lastPage, nests, pages;
    } cases[] = {
        {0, 0, 1, 7}, {-3, 0, 1, 7}, {1000, 0, 16, 1}, {4, 0, 4, 2}, {3, 0, 3, 3},
        {4, 1, 4, 1}, {4, 9, 4, 2}, {1, 5, 1, 5},
    };
    for (const Case& c : cases) {
        kind->perPage = c.perPage;
        kind->lastPage = c.lastPage;
        NestReportPrintout printout(host.get(), kind.get(), "", &job, nullptr);
        EXPECT_EQ(printout.nestsPerPage(), c.nests) << c.perPage << " per page";
        EXPECT_EQ(printout.lastPage, c.pages) << c.perPage << " per page, last page " << c.lastPage;
        // The sheet without a nest is left out, and a page limit does not shorten this list: it
        // stays at seven even where only one page prints.
        EXPECT_EQ(printout.sheets().size(), 7u);
    }
}

TEST_F(NestReportOnScreen, EachPageHoldsItsOwnSheetsAndDrawsThemIntoTheirCells)
{
    kind->perPage = 4;
    {
        // The block ends the printout's life before the last check, which is about what its
        // destructor lets go.
        NestReportPrintout printout(host.get(), kind.get(), "", &job, nullptr);
        ShowWindow(printout.handle(), SW_SHOW);
        MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
        ASSERT_TRUE(printout.hasPageFrame());
        show(printout, 1);
        EXPECT_EQ(held(), "11110000");
        ASSERT_EQ(printout.drawnPictures().size(), 4u);
        for (int c = 0; c < 4; ++c) {
            // cellRect answers in the page's own units, while the pictures are recorded in device
            // units, so the cell is converted before the two are compared. Both bands of this
            // frame are 0 lines high, so nothing is taken off the cell.
            const Extent r = printout.cellRect(c);
            EXPECT_TRUE(printout.drawnPictures()[size_t(c)].equals(printout.rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY())))
                << "without bands the picture fills cell " << c;
        }
        show(printout, 2);
        Screenshot("nest-report-page-2");
        // Page 2 holds sheets five to seven and has released the four of page 1. Going back below
        // must take those four again.
        EXPECT_EQ(held(), "00001110");
        EXPECT_EQ(printout.drawnPictures().size(), 3u) << "the fourth cell stays white";
        show(printout, 1);
        EXPECT_EQ(held(), "11110000");
    }
    EXPECT_EQ(held(), "00000000") << "the printout let go of every part list";
}

TEST_F(NestReportOnScreen, ASheetWhosePartListCannotBeHeldIsLeftOutAndThePageStillPrints)
{
    kind->perPage = 4;
    Sheet* refused = heldElsewhereWithoutAList(1);
    {
        NestReportPrintout printout(host.get(), kind.get(), "", &job, nullptr);
        ShowWindow(printout.handle(), SW_SHOW);
        MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
        show(printout, 1);
        ASSERT_EQ(printout.drawnPictures().size(), 3u);
        for (int c : {0, 2, 3}) {
            const Extent r = printout.cellRect(c);
            const IntRect cell = printout.rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY());
            // With one sheet left out, a picture's place in the list no longer matches its cell
            // number, so each cell is looked for among all the pictures.
            EXPECT_TRUE(std::any_of(printout.drawnPictures().begin(), printout.drawnPictures().end(),
                                    [&](const IntRect& p) { return p.equals(cell); }))
                << "cell " << c << " keeps its picture";
        }
        show(printout, 2);
        EXPECT_EQ(printout.drawnPictures().size(), 3u);
    }
    EXPECT_EQ(held(), "01000000") << "the other printout's hold is left as it was";
    // Takes back the use set by hand before TearDown deletes the sheets.
    refused->partListUses = 0;
}

TEST_F(NestReportOnScreen, PictureHeightIsTheNestHeightOfThePageLeftByTheBands)
{
    struct Case {
        // The height is the percentage of what the bands leave: (270 - 20) * 50 % = 125 mm. The
        // sign of the bands does not matter, so -20 gives 125 as well. 33 % of 297 is 98.01 and
        // comes out as 98, and bands higher than the page give 0 instead of a negative height.
        double page, bands;
        int percent, millimetres;
    } cases[] = {{270, 0, 50, 135}, {270, 20, 50, 125}, {270, -20, 50, 125}, {297, 0, 33, 98}, {270, 300, 50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NestPictureHeight(c.page, c.bands, c.percent), c.millimetres)
            << c.page << " mm, bands " << c.bands << ", " << c.percent << " %";
}

TEST_F(NestReportOnScreen, OneNestAPageWithAListingGivesEachSheetItsPictureAndItsRows)
{
    const std::string path = folder + "sheet parts.PRP";
    {
        ListReport listingTemplate(&job);
        listingTemplate.sections.insertAt(new ColumnSet())->columns.insertAt(new FilterTerm(NameField, 50));
        ASSERT_EQ(listingTemplate.save(path.c_str(), false), 1);
    }
    ReportSettings settings;
    auto* listing = new ReportTemplateKind(&settings, "Sheet parts", path.c_str());
    listing->typeCode = ReportTypeParts;
    settings.kinds.insertAt(listing);
    NestPrintoutKind nests(&settings);
    nests.zoneFile = kind->zoneFile;
    // The same name as the kind added to the settings, which is how this report refers to its
    // listing.
    nests.listingName = "Sheet parts";
    nests.nestHeight = 50;
    // Index 4 is the sheet of page 5, as the listing form gives each sheet a page of its own.
    Sheet* refused = heldElsewhereWithoutAList(4);
    {
        NestReportPrintout printout(host.get(), &nests, "", &job, nullptr);
        ASSERT_TRUE(printout.listingForm());
        ShowWindow(printout.handle(), SW_SHOW);
        MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
        EXPECT_EQ(printout.lastPage, 7) << "a page for each sheet";
        const PrinterPageArea area = PrinterPageArea::of(*printout.printerContext());
        for (int p = 1; p <= 7; ++p) {
            SheetPictureItem* picture = printout.pagePicture(p);
            ASSERT_NE(picture, nullptr) << "page " << p;
            EXPECT_EQ(picture->sheet, job.sheets.at(p - 1)) << "page " << p;
            EXPECT_EQ(picture->options, nests.picture.get()) << "the report's picture options draw page " << p;
            EXPECT_EQ(picture->millimetres, NestPictureHeight(area.bottom - area.top, 0, 50));
            // Pages are numbered from 1 in pagePicture() but from 0 in page(). A last item beyond
            // the first means that the page has more on it than its picture.
            EXPECT_GT(printout.page(p - 1).last, printout.page(p - 1).first) << "rows follow the picture of page " << p;
        }
        show(printout, 3);
        Screenshot("nest-report-listing-page-3");
        EXPECT_EQ(held(), "00101000") << "only the sheet of the page shown is held, besides the other printout's";
        const IntRect drawn = printout.pagePicture(3)->drawn;
        // The picture is drawn over nine tenths of its reserved height: 135 mm reserved would give
        // 121.5 mm, turned into device units by perMmY. The tolerance of 3 allows for rounding.
        EXPECT_NEAR(drawn.bottom - drawn.top, 0.9 * printout.pagePicture(3)->millimetres * area.perMmY, 3.0);
        show(printout, 5);
        // The count of the fifth sheet goes from 1 to 2: the page shown adds a use of its own to
        // the one set by hand, although its picture is not drawn. On page 7 the count is back at
        // 1.
        EXPECT_EQ(held(), "00002000");
        EXPECT_TRUE(printout.pagePicture(5)->drawn.equals(IntRect())) << "the sheet that cannot be held draws nothing";
        EXPECT_TRUE(printout.drawPage(5, printout.drawContext())) << "and its page still prints";
        show(printout, 7);
        EXPECT_EQ(held(), "00001010");
    }
    EXPECT_EQ(held(), "00001000") << "the printout let go of every part list";
    refused->partListUses = 0;
}

TEST_F(NestReportOnScreen, ThePageFramesBandsTakeTheirLinesFromTheCell)
{
    kind->perPage = 2;
    kind->zoneFile = frame(3, 2).c_str();
    NestReportPrintout printout(host.get(), kind.get(), "", &job, nullptr);
    ShowWindow(printout.handle(), SW_SHOW);
    MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
    show(printout, 1);
    ASSERT_EQ(printout.drawnPictures().size(), 2u);
    const Extent r = printout.cellRect(0);
    const IntRect cell = printout.rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY());
    const IntRect& picture = printout.drawnPictures()[0];
    // A line is a thirtieth of the cell's width. In a cell 600 units wide it is 20 units, so three
    // header lines push the picture's top down by 60 and two footer lines raise its bottom by 40.
    // The sides are not moved.
    const double line = 2 * (cell.right - cell.left) / 60.0;
    EXPECT_EQ(picture.left, cell.left);
    EXPECT_EQ(picture.right, cell.right);
    EXPECT_NEAR(picture.top - cell.top, 3 * line, 1.0);
    EXPECT_NEAR(cell.bottom - picture.bottom, 2 * line, 1.0);
}

TEST_F(NestReportOnScreen, AMissingPageFrameIsToldAndThePicturesPrintWithoutBands)
{
    String capture;
    // Messages now go into the string instead of a box that would wait for an answer. This has to
    // come before the printout is made, because the missing frame is told while it is constructed.
    const bool was = SetUnattended(true, &capture);
    kind->zoneFile = (folder + "none.CZN").c_str();
    kind->perPage = 2;
    {
        NestReportPrintout printout(host.get(), kind.get(), "", &job, nullptr);
        EXPECT_FALSE(printout.hasPageFrame());
        EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(465)), std::string::npos) << capture.c_str();
        EXPECT_NE(std::string(capture.c_str()).find("none.CZN"), std::string::npos) << capture.c_str();
        ShowWindow(printout.handle(), SW_SHOW);
        MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
        // Two nests a page spread the seven sheets as 2, 2, 2 and 1.
        show(printout, 4);
        ASSERT_EQ(printout.drawnPictures().size(), 1u) << "the last page holds the seventh sheet alone";
        const Extent r = printout.cellRect(0);
        EXPECT_TRUE(printout.drawnPictures()[0].equals(printout.rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY())));
    }
    // Also takes the local string away as the place for messages before it goes out of scope.
    SetUnattended(was, nullptr);
}

TEST_F(NestReportOnScreen, TheCellsAreWhiteOnGreyAndTheSheetsDrawnWithThePictureOptions)
{
    kind->perPage = 4;
    kind->picture->textColour = Colour(255, 0, 0);
    NestReportPrintout printout(host.get(), kind.get(), "", &job, nullptr);
    ShowWindow(printout.handle(), SW_SHOW);
    MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
    // A cell in the panel's client pixels.
    auto cell = [&](int c) {
        // Two conversions are needed: from page units to the device units the pictures use, then
        // through the draw context to the client pixels that capture() reads. The rectangle is
        // drawn in by one pixel on each side to keep rounded edges out of the counts.
        const Extent r = printout.cellRect(c);
        const IntRect device = printout.rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY());
        const IntPoint a = printout.drawContext()->logicalToDevice(device.left, device.top);
        const IntPoint b = printout.drawContext()->logicalToDevice(device.right, device.bottom);
        return IntRect(a.x + 1, a.y + 1, b.x - 1, b.y - 1);
    };
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The limits are loose so that
    // blended edge pixels near to red still count.
    auto red = [](uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80; };
    // The top byte is masked off because a 32-bit RGB bitmap gives it no meaning.
    auto white = [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; };
    show(printout, 2);
    Pixels page = capture(printout.handle());
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(page.count(cell(c), red), 0) << "cell " << c << " draws its sheet in the options' colour";
    const IntRect empty = cell(3);
    const int area = (empty.right - empty.left) * (empty.bottom - empty.top);
    ASSERT_GT(area, 0);
    EXPECT_EQ(page.count(empty, white), area) << "the fourth cell of the last page stays white";
    // The spacing between the first two cells shows the page's grey.
    const IntRect a = cell(0), b = cell(1);
    // The grid may put cell 1 beside cell 0 or below it, so the strip is taken across or down to
    // suit. It still contains the pixel trimmed from each cell, so only some grey is asked for and
    // not a full strip.
    const IntRect between = a.right < b.left ? IntRect(a.right, a.top, b.left, a.bottom) : IntRect(a.left, a.bottom, a.right, b.top);
    EXPECT_GT(page.count(between, [](uint32_t p) { return (p & 0xFFFFFF) == 0xC0C0C0; }), 0);

    // The control for the red check above: the same printout repainted with black options must
    // show no red, which also shows that the options are read at painting and not kept from
    // construction.
    kind->picture->textColour = Colour(0, 0, 0);
    show(printout, 1);
    page = capture(printout.handle());
    EXPECT_EQ(page.count(cell(0), red), 0) << "black options draw no red";
}

} // namespace
