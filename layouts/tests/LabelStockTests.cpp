// Label stock and worksheet templates in their stored form, read against files built byte by byte from
// the file layout (make_templates.py writes templates/), and the label geometry on a known printable page.

#include "ReportKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "layouts/LayoutReference.h"
#include "layouts/PrinterDC.h"
#include "layouts/ReportTemplate.h"
#include "layouts/ReportTemplateReader.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Names a file in the source tree. The tests only read from there: whatever they write goes to a
// scratch path, so the stored templates stay fit for the byte for byte comparisons.
std::string Fixture(const char* name)
{
    return std::string(SOURCE_DIR) + "/layouts/tests/templates/" + name;
}

// A printable area of 200 x 280 mm at the paper's corner, 10 pixels per millimetre.
PrinterPageArea Page(double width = 200, double height = 280)
{
    PrinterPageArea page;
    page.right = width;
    page.bottom = height;
    page.perMmX = page.perMmY = 10;
    return page;
}

// Columns first, then rows, joined into one text so that a single comparison covers both and a
// failure shows the whole grid.
std::string Grid(const LayoutReference& stock)
{
    const IntPoint grid = stock.gridSize();
    return std::to_string(grid.x) + " x " + std::to_string(grid.y);
}

// Corners in millimetres: left, top, right, bottom. The tolerance takes up the rounding of sums
// such as 1.5875 + 2 * 76.2, which doubles do not hold exactly.
void ExpectRect(const Extent& rect, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(rect.minX(), x1, 1e-9);
    EXPECT_NEAR(rect.minY(), y1, 1e-9);
    EXPECT_NEAR(rect.maxX(), x2, 1e-9);
    EXPECT_NEAR(rect.maxY(), y2, 1e-9);
}

class LabelStockTest : public ReportFixture {
protected:
    // Collects the message boxes raised during one test. The count grows through the test, so a
    // loop over cases notes it beforehand and compares the difference.
    testkit::Messages boxes;
};

} // namespace

TEST_F(LabelStockTest, TheBuiltInStockFitsOneColumnOfThreeOnTheTestPage)
{
    LayoutReference stock;
    stock.fitToPage(Page(), nullptr);
    EXPECT_NEAR(stock.pitchMm.x, 127.0, 1e-9);
    EXPECT_NEAR(stock.pitchMm.y, 76.2, 1e-9);
    ExpectRect(stock.firstLabel, 1.5875, 1.5875, 1.5875 + 123.825, 1.5875 + 73.025);
    EXPECT_EQ(Grid(stock), "1 x 3");
    ExpectRect(stock.labelRect(2), 1.5875, 1.5875 + 2 * 76.2, 125.4125, 1.5875 + 2 * 76.2 + 73.025);
}

// Offsets count either from the printable area or from the paper's edge, while the rectangles are
// in printable coordinates throughout. The second half covers stock that must give no labels
// instead of a wrong count.
TEST_F(LabelStockTest, FittingMeasuresFromThePaperEdgeAndRefusesStockThatCannotBePrinted)
{
    LayoutReference stock(0, nullptr);
    stock.offset = Point3(0, 0, 0);
    stock.labelSize = Size(50, 20);
    stock.pitch = Size(50, 20);
    // From the paper's edge: 5 mm of unprintable border on each side widens the page to 210 x 290.
    PrinterPageArea page = Page();
    page.physicalOffset = IntPoint(50, 50);
    page.printableSize = IntPoint(2000, 2800);
    page.physicalSize = IntPoint(2100, 2900);
    stock.fromPaperEdge = 1;
    stock.fitToPage(page, nullptr);
    // The paper's corner lies 50 pixels, at 10 per millimetre, before the printable area, so an
    // offset of 0 becomes -5. The grid is 4 x 14 in both modes here; this rectangle is what tells
    // them apart.
    ExpectRect(stock.firstLabel, -5, -5, 45, 15);
    EXPECT_EQ(Grid(stock), "4 x 14");
    stock.fromPaperEdge = 0;
    stock.fitToPage(page, nullptr);
    EXPECT_EQ(Grid(stock), "4 x 14") << "200.5 holds four of 50, 280.5 fourteen of 20";

    // The fit allows half a millimetre beyond the page. 201 and 281 exceed 200.5 and 280.5, so not
    // even one label fits; a pitch of 0.9 is refused although the label itself is small enough.
    struct Case {
        const char* what;
        Size label;
        Size pitch;
    } cases[] = {
        {"a pitch below 1 mm", Size(0.5, 0.5), Size(0.9, 5)},
        {"a label wider than the page", Size(201, 10), Size(201, 10)},
        {"a label taller than the page", Size(10, 281), Size(10, 281)},
    };
    for (const Case& c : cases) {
        stock.labelSize = c.label;
        stock.pitch = c.pitch;
        stock.fitToPage(page, nullptr);
        EXPECT_EQ(stock.labelsPerPage(), 0) << c.what;
    }
}

// In these cases the grid with cells nearest to square is taken: six on 297 x 210 give 3 x 2 with
// cells of 99 x 105, and turning the page turns the grid. Seven divides only into one line, and 7
// x 1 runs along the longer side. A count of 0 is treated as 1.
TEST_F(LabelStockTest, TheGridDividesAPageIntoEqualCells)
{
    struct Case {
        double width, height;
        int count;
        int answer;
        IntPoint grid;
    } cases[] = {
        {297, 210, 6, 6, IntPoint(3, 2)},
        {210, 297, 6, 6, IntPoint(2, 3)},
        {297, 210, 7, 7, IntPoint(7, 1)},
        {297, 210, 4, 4, IntPoint(2, 2)},
        {297, 210, 1, 1, IntPoint(1, 1)},
        {297, 210, 0, 1, IntPoint(1, 1)},
        // Cells no wider than the gap: the whole page.
        {5, 5, 9, 1, IntPoint(1, 1)},
    };
    for (const Case& c : cases) {
        LayoutReference grid;
        // The gap is 2 mm each way. On the 5 x 5 page nine cells would be 1.67 mm wide, less than
        // the gap, so the answer drops to 1; the return value tells the caller how many were
        // really laid.
        const int laid = grid.layoutGrid(Extent(Point3(0, 0, 0), Point3(c.width, c.height, 0)), Point3(2, 2, 0), c.count);
        EXPECT_EQ(laid, c.answer) << c.count << " on " << c.width << " x " << c.height;
        // The grid is read after fitting to the same page, so the sizes set by layoutGrid must
        // give the same number of columns and rows when the fit counts them again.
        grid.fitToPage(Page(c.width, c.height), nullptr);
        EXPECT_EQ(Grid(grid), std::to_string(c.grid.x) + " x " + std::to_string(c.grid.y)) << c.count << " on " << c.width << " x " << c.height;
        // A single cell has no neighbour and loses nothing to the gap: its rectangle reaches all
        // four edges.
        if (c.answer == 1)
            ExpectRect(grid.labelRect(0), 0, 0, c.width, c.height);
    }
}

// The extension passed in is replaced by LBL, so asking for stock.txt opens the copy made here. A
// file that is not there returns false, leaves the stock alone and raises no message box, unlike a
// damaged one.
TEST_F(LabelStockTest, AStockFileLoadsUnderItsOwnExtensionAndGivesTheRectangleOfEachLabel)
{
    const std::string copy = archivetest::ScratchPath("stock.LBL");
    ASSERT_TRUE(CopyFileA(Fixture("two-across.LBL").c_str(), copy.c_str(), FALSE));
    LayoutReference stock;
    EXPECT_FALSE(stock.loadFile(archivetest::ScratchPath("none.txt").c_str()));
    EXPECT_EQ(stock.standardStock, 1) << "nothing changes without the file";

    ASSERT_TRUE(stock.loadFile(archivetest::ScratchPath("stock.txt").c_str()));
    EXPECT_STREQ(stock.file.c_str(), copy.c_str());
    EXPECT_EQ(stock.standardStock, 0);
    EXPECT_EQ(stock.millimetres, 1);
    stock.fitToPage(Page(), nullptr);
    EXPECT_EQ(Grid(stock), "2 x 5");
    // Labels are numbered along the row first. With two columns, index 5 is column 1 of row 2: 5 +
    // 100 = 105 across and 10 + 2 * 50 = 110 down, with a label of 90 x 40.
    ExpectRect(stock.labelRect(5), 105, 110, 195, 150);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(LabelStockTest, AStockFileWrittenReadAndWrittenAgainIsTheSameAndAFailedWriteKeepsTheOldOne)
{
    const std::string first = archivetest::ScratchPath("round.LBL");
    const std::string again = archivetest::ScratchPath("again.LBL");
    LayoutReference stock(0, Fixture("two-across.LBL").c_str());
    // Saving replaces the extension as loading does, and the stock's file then holds the path
    // really written.
    ASSERT_EQ(stock.save(archivetest::ScratchPath("round.txt").c_str()), 1);
    EXPECT_STREQ(stock.file.c_str(), first.c_str());

    LayoutReference read(0, first.c_str());
    EXPECT_NEAR(read.pitch.x, 100, 1e-12);
    ASSERT_EQ(read.save(first.c_str()), 1);
    // The copy has to be taken before the third stock writes over the first file, or the
    // comparison below would have nothing older to compare with.
    ASSERT_TRUE(CopyFileA(first.c_str(), again.c_str(), FALSE));
    LayoutReference thirdRead(0, again.c_str());
    // Both stocks get the same path before they save, which leaves the values read back as the
    // only thing that could make the two results differ.
    thirdRead.file = read.file;
    ASSERT_EQ(thirdRead.save(first.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(first), archivetest::ReadFileBytes(again));

    // Held open without sharing, the file cannot be replaced: the write fails and the stock stays.
    const std::vector<uint8_t> kept = archivetest::ReadFileBytes(first);
    HANDLE held = CreateFileA(first.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The built-in stock differs from the one in the file, so a write that got through in part
    // would show in the bytes.
    LayoutReference other;
    EXPECT_EQ(other.save(first.c_str()), 0);
    // The handle must go before the file is read again: a share mode of 0 shuts out the test's own
    // reading too.
    CloseHandle(held);
    EXPECT_EQ(archivetest::ReadFileBytes(first), kept);
    EXPECT_GE(boxes.count(), 1u) << "the user hears of the failed write";
}

// One stored double of a stock or template changed: the stock block (type 1996) holds its six values
// from the twelfth byte after its type id, in the order offset, label size, pitch.
std::vector<uint8_t> WithStockValue(std::vector<uint8_t> bytes, int index, double value)
{
    // 1996 is 0x07cc, stored low byte first. The block is found by searching for these four bytes,
    // so the same helper serves a stock file and a template that holds a stock further in.
    const uint8_t type[4] = {0xcc, 0x07, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(type), std::end(type));
    EXPECT_NE(at, bytes.end());
    // The offset counts from the first byte of the type id: index 2, the label's width, takes
    // bytes 28 to 35. Copied with memcpy because a double inside a byte vector need not be
    // aligned. The vector came in by value, so the caller's good bytes remain for the next case.
    std::memcpy(&*at + 12 + 8 * index, &value, sizeof value);
    return bytes;
}

// A damaged stock (one value changed) is refused on loading with the file and the field named, nothing of
// it taken and nothing written; the label sheet made of such values by hand fits by division, at once.
TEST_F(LabelStockTest, AStockOutsideTheWorkingRangeIsRefusedNamingTheFileAndTheField)
{
    const std::vector<uint8_t> good = archivetest::ReadFileBytes(Fixture("two-across.LBL"));
    const double inf = std::numeric_limits<double>::infinity();
    // The field's text number is 11003 plus the index in each case. The values cover both ends of
    // the range, such as a label width of 0.5 and a height of 5000, as well as infinity and NaN,
    // which plain comparisons can let through.
    struct Case {
        int index;
        double value;
        int field; // the dictionary's name of the field; 0: the damaged file
    } cases[] = {
        {2, -1e18, 11005}, {2, -1e10, 11005}, {2, 0, 11005},      {2, 0.5, 11005},   {2, 1e300, 11005},
        {3, std::nan(""), 11006}, {3, 5000, 11006}, {0, -1e18, 11003}, {1, inf, 11004}, {4, 0.9, 11007},
        {5, -inf, 11008},  {4, 1e17, 11007},
    };
    const std::string path = archivetest::ScratchPath("damaged.LBL");
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = WithStockValue(good, c.index, c.value);
        archivetest::WriteFileBytes(path, archivetest::Bytes{bytes});
        LayoutReference stock;
        const size_t before = boxes.count();
        EXPECT_FALSE(stock.loadFile(path.c_str())) << c.index << " " << c.value;
        // The flag and the pitch of 160 belong to the built-in stock. Both must survive, so values
        // may be taken over only after the whole file has passed.
        EXPECT_EQ(stock.standardStock, 1) << c.index << " " << c.value << ": nothing of the file taken";
        EXPECT_NEAR(stock.pitch.x, 160, 1e-12);
        ASSERT_EQ(boxes.count(), before + 1) << c.index << " " << c.value;
        EXPECT_NE(boxes[before].text.find(path), std::string::npos) << boxes[before].text;
        EXPECT_NE(boxes[before].text.find(TheDictionary().text(c.field)), std::string::npos) << boxes[before].text;
        EXPECT_EQ(archivetest::ReadFileBytes(path), bytes) << "the file is left as it was";

        // The same values set by hand: fitting ends with a count no page can exceed, or none.
        stock.offset = Point3(c.index == 0 ? c.value : 5, c.index == 1 ? c.value : 10, 0);
        stock.labelSize = Size(c.index == 2 ? c.value : 90, c.index == 3 ? c.value : 40);
        stock.pitch = Size(c.index == 4 ? c.value : 100, c.index == 5 ? c.value : 50);
        // Without this the values would be scaled as the built-in stock's are, and the fit would
        // not see the numbers set above.
        stock.millimetres = 1;
        stock.fitToPage(Page(), nullptr);
        EXPECT_GE(stock.columns, 0);
        // With a pitch of at least 1 mm, a side of 200 mm has room for 201 starts, one at each
        // millimetre from 0 to 200; a side of 280 has 281. An offset of -1e18 must be held to that
        // limit too.
        EXPECT_LE(stock.columns, 201) << c.index << " " << c.value;
        EXPECT_LE(stock.rows, 281) << c.index << " " << c.value;
    }
    // Cut short, the file is damaged: refused the same way.
    archivetest::WriteFileBytes(path, archivetest::Bytes{std::vector<uint8_t>(good.begin(), good.begin() + 40)});
    LayoutReference stock;
    const size_t before = boxes.count();
    EXPECT_FALSE(stock.loadFile(path.c_str()));
    EXPECT_EQ(stock.standardStock, 1);
    ASSERT_EQ(boxes.count(), before + 1);
    // A file cut off at 40 bytes gives the general text 11002 and not a field's name.
    EXPECT_NE(boxes[before].text.find(TheDictionary().text(11002)), std::string::npos) << boxes[before].text;

    // A worksheet template keeping such a stock is refused with it, naming the field.
    const std::string templ = archivetest::ScratchPath("damaged.WZN");
    archivetest::WriteFileBytes(templ, archivetest::Bytes{WithStockValue(archivetest::ReadFileBytes(Fixture("job.WZN")), 2, -1e18)});
    ReportTemplate document;
    const size_t beforeTemplate = boxes.count();
    EXPECT_FALSE(document.load(templ.c_str()));
    ASSERT_EQ(boxes.count(), beforeTemplate + 1);
    EXPECT_NE(boxes[beforeTemplate].text.find(templ), std::string::npos);
    EXPECT_NE(boxes[beforeTemplate].text.find(TheDictionary().text(11005)), std::string::npos);
    // The second argument suppresses the message box only; the template is refused as before.
    EXPECT_FALSE(document.load(templ.c_str(), true));
    EXPECT_EQ(boxes.count(), beforeTemplate + 1) << "silent for the listing";
}

// The counts agree with floor((last + 0.5 - first - size) / pitch) + 1. For 199.5 that is 150 / 50
// + 1 = 4; for 199.4 it is 149.9 / 50, rounded down to 2, + 1 = 3. Near -1e18 doubles lie 128
// apart, so adding a pitch of 1 changes nothing and a stepping loop would not end; the division is
// held to the limit of 10000. A pitch below 1 or NaN gives 0.
TEST_F(LabelStockTest, TheFitCountsByDivisionAsTheLoopDid)
{
    struct Case {
        double first, size, pitch, last;
        int count;
    } cases[] = {
        {0, 50, 50, 200, 4},    {0, 50, 50, 199.5, 4}, {0, 50, 50, 199.4, 3}, {10, 90, 95, 200, 2},
        {0, 201, 201, 200, 0},  {-1e18, 1, 1, 200, 10000}, {0, -1e18, 1, 200, 10000}, {0, 1, 0.5, 200, 0},
        {0, 1, std::nan(""), 200, 0}, {0, 1e300, 1, 200, 0}, {5, 10, 1e300, 200, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelsAlong(c.first, c.size, c.pitch, c.last, 10000), c.count)
            << c.first << " " << c.size << " " << c.pitch << " " << c.last;
}

// The pitch shows which stock was chosen: 160 is the built-in one, 100 the file's. The file counts
// only when custom is set, and a file that cannot be found falls back to the built-in stock.
TEST_F(LabelStockTest, ALabelKindGivesTheStockItNames)
{
    const std::string custom = archivetest::ScratchPath("kind.LBL");
    ASSERT_TRUE(CopyFileA(Fixture("two-across.LBL").c_str(), custom.c_str(), FALSE));
    LabelKind kind(nullptr, ReportTypePartLabels);
    kind.customFile = custom.c_str();
    struct Case {
        int custom;
        const char* file;
        double pitchAcross;
    } cases[] = {{0, custom.c_str(), 160}, {1, custom.c_str(), 100}, {1, "missing.LBL", 160}};
    for (const Case& c : cases) {
        kind.custom = c.custom;
        kind.customFile = c.file;
        // A fresh stock for each case, so that a pitch left by the previous one cannot pass for
        // the answer.
        LayoutReference stock(0, nullptr);
        LabelStockOf(kind, stock);
        EXPECT_NEAR(stock.pitch.x, c.pitchAcross, 1e-12) << c.custom << " " << c.file;
    }
}

// ---- templates

TEST_F(LabelStockTest, TemplatesBuiltByHandReadAndWriteBackByteForByte)
{
    // Reading and writing must lose nothing, including settings a template does not use, or saving
    // an untouched template would change it.
    for (const char* name : {"job.WZN", "part.PWN", "own-printer.WZN", "empty-settings.WZN"}) {
        ReportTemplate document;
        ASSERT_TRUE(document.load(Fixture(name).c_str())) << name;
        const std::string out = archivetest::ScratchPath(name);
        ASSERT_TRUE(document.save(out.c_str())) << name;
        EXPECT_EQ(archivetest::ReadFileBytes(out), archivetest::ReadFileBytes(Fixture(name))) << name;
    }
    ReportTemplate job;
    ASSERT_TRUE(job.load(Fixture("job.WZN").c_str()));
    EXPECT_STREQ(job.name.c_str(), "Job sheet");
    EXPECT_STREQ(job.condition.c_str(), "#5=A");
    EXPECT_EQ(job.sortFields, (std::vector<int32_t>{5, 26}));
    EXPECT_EQ(job.kind, 9);
    EXPECT_EQ(job.labelStockUsed, 1);
    EXPECT_EQ(job.paperIsPitch, 1);
    EXPECT_EQ(job.copiesByQuantity, 1);
    EXPECT_EQ(job.labelStock.standardStock, 1);
    ASSERT_EQ(job.layout.cellCount(), 1);
    // The cell refers to the very guide in the layout's list, not to an equal copy; moving a guide
    // has to move the edges of the cells that share it.
    EXPECT_EQ(job.layout.cells.at(0)->guides[EdgeTop], job.layout.horizontalGuides.at(0));

    ReportTemplate own;
    ASSERT_TRUE(own.load(Fixture("own-printer.WZN").c_str()));
    EXPECT_EQ(own.printerChoice, 3);
    EXPECT_STREQ(own.printerName.c_str(), "Label writer");
    EXPECT_EQ(own.printerSettings().size(), 156u);

    ReportTemplate empty;
    ASSERT_TRUE(empty.load(Fixture("empty-settings.WZN").c_str()));
    EXPECT_STREQ(empty.printerName.c_str(), "Label writer");
    // A printer name without settings is a valid state: it loads as an empty block and is no
    // error.
    EXPECT_TRUE(empty.printerSettings().empty());

    ReportTemplate old;
    ASSERT_TRUE(old.load(Fixture("kind-zero.WZN").c_str()));
    // This file loads as kind 9 like the job sheet. It is not among the files compared byte for
    // byte above.
    EXPECT_EQ(old.kind, 9);
    EXPECT_EQ(boxes.count(), 0u);
}

// Clearing resets the use of the stock, the printer choice and the sort fields, but keeps the
// stock itself and paperIsPitch. The round trip shows that a stock is saved even while
// labelStockUsed is 0.
TEST_F(LabelStockTest, AClearedTemplateKeepsItsStock)
{
    ReportTemplate document(9, "Stock");
    document.labelStockUsed = 1;
    document.paperIsPitch = 1;
    document.labelStock.reset(0, Fixture("two-across.LBL").c_str());
    document.sortFields = {3};
    document.setPrinterChoice(2, nullptr);
    document.clear();
    EXPECT_EQ(document.labelStockUsed, 0);
    EXPECT_EQ(document.printerChoice, 1);
    EXPECT_TRUE(document.sortFields.empty());
    const std::string out = archivetest::ScratchPath("cleared.WZN");
    ASSERT_TRUE(document.save(out.c_str()));
    ReportTemplate read;
    ASSERT_TRUE(read.load(out.c_str()));
    EXPECT_NEAR(read.labelStock.pitch.x, 100, 1e-12);
    EXPECT_EQ(read.paperIsPitch, 1);
    EXPECT_EQ(read.labelStockUsed, 0);
}

TEST_F(LabelStockTest, ADamagedOrForeignTemplateFailsCleanly)
{
    struct Case {
        const char* file;
        int error;
    } cases[] = {
        {"too-long.WZN", ArchiveBadLength},
        {"negative.WZN", ArchiveBadLength},
        {"short-devmode.WZN", ArchiveBadLength},
        {"driver-beyond.WZN", ArchiveBadLength},
        {"other-type.WZN", ArchiveWrongFileType},
    };
    for (const Case& c : cases) {
        // The name and the guide are there to be lost: a failed load must leave an empty template,
        // neither the earlier contents nor the part read before the error.
        ReportTemplate document(13, "kept?");
        document.layout.horizontalGuides.insertAt(new LayoutGuide(20));
        const size_t before = boxes.count();
        EXPECT_FALSE(document.load(Fixture(c.file).c_str())) << c.file;
        EXPECT_TRUE(document.name.isEmpty()) << c.file;
        EXPECT_EQ(document.layout.cellCount(), 0) << c.file;
        EXPECT_EQ(document.layout.horizontalGuides.count(), 0) << c.file;
        EXPECT_TRUE(document.printerSettings().empty()) << c.file;
        ASSERT_EQ(boxes.count(), before + 1) << c.file;
        // The message carries the archive's error number, which tells a bad length from a wrong
        // file type.
        EXPECT_NE(boxes[before].text.find(std::to_string(c.error)), std::string::npos) << c.file << ": " << boxes[before].text;
        // Silent for the listing.
        String name;
        EXPECT_FALSE(ReportTemplateName(Fixture(c.file).c_str(), name)) << c.file;
        EXPECT_EQ(boxes.count(), before + 1) << c.file;
    }
    String name;
    EXPECT_TRUE(ReportTemplateName(Fixture("part.PWN").c_str(), name));
    EXPECT_STREQ(name.c_str(), "Part sheet");
}

TEST_F(LabelStockTest, ChoosingASetUpPrinterDropsTheTemplatesOwn)
{
    ReportTemplate document;
    ASSERT_TRUE(document.load(Fixture("own-printer.WZN").c_str()));
    // Name and settings belong to the template's own printer, choice 3. Both must go with it, and
    // the round trip below checks that the file does not bring them back.
    document.setPrinterChoice(1, nullptr);
    EXPECT_TRUE(document.printerName.isEmpty());
    EXPECT_TRUE(document.printerSettings().empty());
    const std::string out = archivetest::ScratchPath("set-up-printer.WZN");
    ASSERT_TRUE(document.save(out.c_str()));
    ReportTemplate read;
    ASSERT_TRUE(read.load(out.c_str()));
    EXPECT_EQ(read.printerChoice, 1);
    EXPECT_TRUE(read.printerName.isEmpty());
}

TEST_F(LabelStockTest, ThePrintSetUpListsWorksheetTemplatesByTheirNames)
{
    InstallReportTemplateReaders();
    const std::string folder = archivetest::ScratchPath("setup\\");
    const std::string reports = folder + "mis\\";
    // The parent comes first, since CreateDirectory makes only the last folder of a path. The
    // paths end in a backslash because file names are appended directly.
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(reports.c_str(), nullptr);
    for (const char* name : {"job.WZN", "part.PWN", "other-type.WZN"})
        ASSERT_TRUE(CopyFileA(Fixture(name).c_str(), (reports + name).c_str(), FALSE));
    std::unique_ptr<ReportSettings> setup(
        PrintSetupIn((folder + "PRINT96.INI").c_str(), reports.c_str(), folder.c_str()));
    ASSERT_NE(setup, nullptr);
    std::string names;
    for (const ReportKind* kind : setup->kinds)
        if (IsWorksheetType(kind->typeCode))
            names += std::to_string(kind->typeCode) + " " + kind->name.c_str() + ";";
    // The foreign file is left out without a message box, and the part sheet comes before the job
    // sheet although job.WZN was copied first.
    EXPECT_EQ(names, "13 Part sheet;9 Job sheet;");
    EXPECT_EQ(boxes.count(), 0u);
}
