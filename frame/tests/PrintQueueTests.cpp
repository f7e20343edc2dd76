// A printout sent to the real printer queue (the CUPS queue on the PDF backend that tools/printer.sh makes
// the default printer). It runs only when frame/tests/print_queue_check.sh drives it (BRX_PRINT_CHECK
// names the folder for what the preview painted); that script then reads the PDFs with poppler's tools and
// compares them line by line with the preview. The item list of a new installation goes through the print
// dialog for a job of 30 round straights and rectangular tapers.

#include "controls/tests/ControlHost.h"
#include "database/RecordContext.h"
#include "database/Database.h"
#include "database/ReportField.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/rectangular/RectangularItemClasses.h"
#include "items/round/RoundItemClasses.h"
#include "layouts/DefaultReports.h"
#include "layouts/DocumentClasses.h"
#include "layouts/PrintDialog.h"
#include "layouts/ReportPanel.h"
#include "reports/ReportSettings.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "layouts/LabelLayout.h"
#include "layouts/PageNavigator.h"
#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintoutPanel.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"
#include "nesting/tests/NestingTestKit.h"
#include "jobs/JobPart.h"
#include "reports/ReportFieldCatalogue.h"
#include "frame/TakeoffDefaultsPage.h"
#include "frame/TakeoffOptionsPage.h"
#include "tables/further/DiameterTable.h"
#include "tables/materials/ParameterSet.h"
#include "layouts/TablePrintList.h"
#include "layouts/TablePrintoutWindow.h"
#include "reports/tests/FieldDrawFixture.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A label layout drawn as one print item: three bands showing the job's name, the item's quantity and its
// material.
class QueueLabelItem : public PrintItem {
public:
    // The layout and the context are held as plain pointers, so both must outlive the panel's last
    // paint or print. The listing test keeps them as locals declared before the panel.
    QueueLabelItem(LabelLayout* layout, RecordContext* context, int width) : layout(layout), context(context), widthPx(width) {}
    // Six text lines, two for each of the three bands. The measuring context is preferred, as in
    // draw(), so the height reserved when paginating equals the height drawn: with a text height
    // of 20 both are 120.
    int height(DrawContext* measure, DrawContext* output) override { return lineHeight(measure ? measure : output) * 6; }
    int width(DrawContext*, DrawContext*) override { return widthPx; }
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override
    {
        // Drawing goes to the output when there is one and otherwise to the measuring context,
        // while sizes come from the measuring context first. Swapping the two would make a scaled
        // preview break its lines differently from the paper.
        DrawContext* on = output ? output : measure;
        const int line = lineHeight(measure ? measure : output);
        // The label fills only the left half of the item's width. Its height repeats the six lines
        // of height(); change both together or the label overlaps the next item.
        layout->setTargetRect(IntRect(topLeft->x, topLeft->y, topLeft->x + widthPx / 2, topLeft->y + line * 6));
        // The fields are bound on each draw, before the layout paints, so the label shows the
        // record that the context holds at that moment.
        layout->bindFields(context);
        const IntPoint cell = (measure ? measure : output)->textExtent("X");
        const Extent charCell(Point3(cell.x, cell.y, 0), Point3(cell.x, cell.y, 0));
        return layout->draw(on, nullptr, &charCell, measure, 1);
    }

private:
    // Without a context the height is 0, so an item asked to measure with neither context takes no
    // room.
    static int lineHeight(DrawContext* dc) { return dc ? dc->textExtent("X").y : 0; }
    LabelLayout* layout;      // not owned
    RecordContext* context;   // not owned
    int widthPx;
};

// A nest sheet's picture across the page width, half as high, as a report's sheet picture field draws it.
class QueueSheetItem : public PrintItem {
public:
    QueueSheetItem(SheetPicture* picture, int width) : picture(picture), widthPx(width) {}
    // The height follows from the width alone and must match the rectangle in draw(): a page 2000
    // wide gives a picture 1000 high.
    int height(DrawContext*, DrawContext*) override { return widthPx / 2; }
    int width(DrawContext*, DrawContext*) override { return widthPx; }
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override
    {
        DrawContext* on = output ? output : measure;
        const IntRect r = picture->DrawSheet(on, IntRect(topLeft->x, topLeft->y, topLeft->x + widthPx, topLeft->y + widthPx / 2));
        // DrawSheet gives back the rectangle it used. One without width counts as nothing drawn
        // and is reported as 0.
        return r.right > r.left ? 1 : 0;
    }

private:
    SheetPicture* picture;   // not owned
    int widthPx;
};

// The texts a context drew, gathered through an enhanced metafile: one line per baseline, pieces in x order.
struct PaintedText {
    int x;
    std::string text;
};

// Callback for EnumEnhMetaFile, called once for each record of the metafile. The LPARAM carries
// PaintedLines' map, keyed by the y of the text's reference point, so pieces with exactly the same
// y join one line and a difference of one unit starts another.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    auto* lines = reinterpret_cast<std::map<int, std::vector<PaintedText>>*>(data);
    if (record->iType == EMR_EXTTEXTOUTW) {
        auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // offString counts bytes from the start of the record, so the address is worked out on a
        // char pointer before the cast to wide characters. The text has a length and no promised
        // terminator, hence the loop over nChars.
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + text->emrtext.offString);
        std::string s;
        // Characters outside ASCII become a question mark, so the expected text holds one byte for
        // each UTF-16 unit. A reader comparing it with the PDF has to allow for that.
        for (DWORD i = 0; i < text->emrtext.nChars; ++i)
            s += static_cast<char>(chars[i] < 128 ? chars[i] : '?');
        (*lines)[text->emrtext.ptlReference.y].push_back({text->emrtext.ptlReference.x, s});
    } else if (record->iType == EMR_EXTTEXTOUTA) {
        auto* text = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
        const char* chars = reinterpret_cast<const char*>(record) + text->emrtext.offString;
        (*lines)[text->emrtext.ptlReference.y].push_back({text->emrtext.ptlReference.x, std::string(chars, text->emrtext.nChars)});
    }
    // Zero would stop the enumeration, so records of other kinds also end here with 1.
    return 1;
}

// Replays one page of the preview into a metafile and reads the text back as lines from top to
// bottom. If no metafile can be made the result is empty, which looks the same as a page without
// text.
std::vector<std::string> PaintedLines(PrintoutPanel* panel, PrinterDC* printer, int page)
{
    // The printer's own context is the reference device, so the recording takes its resolution and
    // size from the printer and not from the screen.
    HDC metafile = CreateEnhMetaFileA(printer->hdc(), nullptr, nullptr, nullptr);
    std::map<int, std::vector<PaintedText>> byLine;
    if (!metafile)
        return {};
    {
        // The recording context lives in its own block and ends before CloseEnhMetaFile, because
        // closing the metafile makes its device context invalid.
        DrawContext recording;
        recording.begin(metafile);
        panel->drawPage(page, &recording);
        recording.end();
    }
    HENHMETAFILE done = CloseEnhMetaFile(metafile);
    // Nothing is played here, the records are only read, so neither a target context nor a
    // rectangle is needed. The handle belongs to this function and is deleted once the map is
    // filled.
    EnumEnhMetaFile(nullptr, done, CollectText, &byLine, nullptr);
    DeleteEnhMetaFile(done);
    std::vector<std::string> lines;
    // The map runs in ascending y, which gives the lines in order. Within a line the pieces are
    // sorted by x, because a page may paint its right cell before its left one. Pieces at x 900
    // "Page 2" and x 10 "Job Tower 7" become "Job Tower 7 Page 2".
    for (auto& [y, pieces] : byLine) {
        std::sort(pieces.begin(), pieces.end(), [](const PaintedText& a, const PaintedText& b) { return a.x < b.x; });
        std::string line;
        for (const PaintedText& piece : pieces)
            line += (line.empty() ? "" : " ") + piece.text;
        lines.push_back(line);
    }
    return lines;
}

// Looks for an exact, case-sensitive match among the local printers. A failed enumeration counts
// as not listed.
bool QueueListed(const char* queue)
{
    DWORD needed = 0, count = 0;
    // The first call passes no buffer and only learns the size in bytes; the second fills it.
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    // The extra byte keeps the buffer from being empty when no size is reported, so data() still
    // gives a usable pointer.
    std::vector<BYTE> buffer(needed + 1);
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count))
        return false;
    // The names in the PRINTER_INFO_4A entries point into this same buffer, so they are compared
    // while it is still alive.
    auto* info = reinterpret_cast<PRINTER_INFO_4A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName && std::string(info[i].pPrinterName) == queue)
            return true;
    return false;
}

// Gives a field's text for the context's current record. It works on a copy of the registered
// field, freed on return, so setting the context leaves the shared one alone. An id without a
// field gives an empty text.
std::string RoadFieldText(int fieldId, RecordContext& context)
{
    std::unique_ptr<ReportField> field(GetTableRegistry().openCopy(fieldId));
    if (!field)
        return "";
    field->setContext(&context);
    String out;
    field->valueText(out, fieldId, 0, UnitCode(UnitCodeUnset), 0);
    return out.c_str();
}

// Each test gets a printer context on the queue and a host window for its panels. SetUp stops at
// the first failed step, and Google Test then doesn't run the test's body.
class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* check = std::getenv("BRX_PRINT_CHECK");
        const char* queue = std::getenv("BRX_PRINT_QUEUE");
        // A variable that is set but empty counts as missing, so an ordinary run of the test
        // program skips these tests and prints nothing.
        if (!check || !*check || !queue || !*queue)
            GTEST_SKIP() << "the printer queue checks run from frame/tests/print_queue_check.sh";
        folder = check;
        ASSERT_TRUE(QueueListed(queue)) << "Wine lists no printer " << queue << ": was the queue made before the prefix's first start?";
        // The queue as the system's default, read back through the profile entry the printer layer uses.
        ASSERT_TRUE(SetDefaultPrinterA(queue));
        // The device entry has the form name,driver,port, so only its first part, as long as the
        // queue's name, is compared.
        char device[256] = {};
        GetProfileStringA("windows", "device", "", device, sizeof device);
        ASSERT_EQ(std::string(device).substr(0, std::string(queue).size()), queue) << device;
        ControlHostApp();
        OpenTestDictionary();
        // The default printer has to be set before this line: the checks below expect the context
        // to have landed on the queue.
        printer = std::make_unique<PrinterDC>("");
        ASSERT_TRUE(printer->hasDevice());
        ASSERT_STREQ(printer->printerName().c_str(), queue);
        host = std::make_unique<ControlHost>(IntRect(20, 20, 620, 620));
    }

    // Makes a panel as a child of the host, tied to the fixture's printer, so that its pages are
    // laid out for the paper. The panel holds the printer as a plain pointer and must not be used
    // after the fixture is gone.
    PrintoutPanel* makePanel()
    {
        auto* panel = new PrintoutPanel(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 600, 600)),
                                        WS_CHILD | WS_VISIBLE, printer.get(), true);
        panel->fitPage();
        return panel;
    }

    void write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps line ends as single line feeds on Windows, so the script reads the
        // same bytes that the test put together.
        if (FILE* out = std::fopen((folder + "/" + name).c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }

    // A takeoff settings printout on paper, as the print window lays it out: its lines go to the file for
    // the reader, the pages to the queue under the document name.
    void printTakeoffListing(const TablePrintout& out, const char* document, const std::string& linesFile)
    {
        // The pieces are joined as they are, with no separator added. Line breaks in the file are
        // therefore those that the pieces carry.
        std::string lines;
        for (const TablePrintPiece& piece : out.pieces)
            lines += piece.text.c_str();
        // The list is a local and the panel is fetched from it, so pagination and printing both
        // finish before this function returns.
        TablePrintList list(host.get(), printer.get());
        FillTablePrintList(list, out);
        PrintoutPanel* panel = list.printout();
        ASSERT_NE(panel, nullptr);
        // Pagination comes before printing because its page count sets the range. A printout of
        // two pages prints 1 to 2.
        const int pages = panel->paginate(nullptr, false);
        ASSERT_GT(pages, 0);
        write(linesFile, lines);
        panel->firstPage = 1;
        panel->lastPage = pages;
        EXPECT_EQ(panel->print(document, false, nullptr), 1);
    }

    std::string folder;
    // Members are destroyed in reverse order, so the host window goes before the printer that its
    // panels point to. Keep the printer declared first.
    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<ControlHost> host;
};

TEST_F(PrintQueue, AListingWithHeadersALabelAndATextBlockPrintsAsThePreviewShowsIt)
{
    FieldDrawFixture fixture;
    RecordContext& context = fixture.context;

    LabelLayout label;
    // Two guides cut the label's height into three bands. Each is shared: the first is the bottom
    // of the top band and the top of the middle one, so moving it resizes both.
    LayoutGuide* third = label.horizontalGuides.insertAt(new LayoutGuide(33.3));
    LayoutGuide* twoThirds = label.horizontalGuides.insertAt(new LayoutGuide(66.6));
    const int fields[3] = {59, 29, 5};
    // Band i lies between tops[i] and bottoms[i]; for i = 1 that is from 33.3 to 66.6. The outer
    // edges are the label's default guides.
    LayoutGuide* tops[3] = {label.defaultGuide(EdgeTop), third, twoThirds};
    LayoutGuide* bottoms[3] = {third, twoThirds, label.defaultGuide(EdgeBottom)};
    for (int i = 0; i < 3; ++i) {
        auto* cell = label.cells.insertAt(new LayoutCell());
        cell->fieldId = fields[i];
        cell->guides[EdgeLeft] = label.defaultGuide(EdgeLeft);
        cell->guides[EdgeRight] = label.defaultGuide(EdgeRight);
        cell->guides[EdgeTop] = tops[i];
        cell->guides[EdgeBottom] = bottoms[i];
        // The element is made from the cell's field id, so the id must be set first. Alignment and
        // face are set on the element and can only follow.
        cell->makeElement(nullptr);
        ASSERT_NE(cell->element, nullptr) << fields[i];
        cell->element->hAlign = 2; // left
        cell->element->face = "Arial";
    }
    // One prepared field for each cell. The matching releaseFields() stands at the end of the
    // test, after the last print that draws the label.
    ASSERT_EQ(label.prepareFields(), 3);

    PrintoutPanel* panel = makePanel();
    auto* header = new PrintTableRow(PrintItem::KindHeader, 0, RowRepeated | RowNumberRight, "Page %i");
    // The header's text gets the span from 0 to 60, which leaves the right end of the row to the
    // page number.
    const Extent left(Point3(0, 0, 0), Point3(60, 100, 0));
    header->addCell(new PrintTextCell(&left, nullptr, "Job Tower 7", 1));
    panel->addItem(header);
    auto* footer = new PrintTableRow(PrintItem::KindFooter, 0, RowRepeated, nullptr);
    const Extent whole(Point3(0, 0, 0), Point3(100, 100, 0));
    footer->addCell(new PrintTextCell(&whole, nullptr, "End of sheet", 2));
    panel->addItem(footer);
    panel->addItem(new QueueLabelItem(&label, &context, printer->pageRect().width()));
    // Enough long lines to run over a page end, numbered 001 to 120 so that a lost or doubled line
    // can be told from its neighbours.
    for (int i = 1; i <= 120; ++i)
        panel->addTextF("Wrapped line %03d of the listing, long enough to need a second line when the page is "
                        "narrow: duct, fitting, seam and flange\n", i);
    // A table of two equal columns with two heading lines, of which the second has the bottom
    // border. The 200 rows carry matched values, such as Row 7 with 70, so cells that slip against
    // each other show up in the comparison.
    auto* block = new PrintTextBlock(0);
    block->addLine(new PrintTextLine(50, -1, 1, 0));
    block->addLine(new PrintTextLine(50, 1, 1, 0));
    block->setLineText(0, true, 0, "Item");
    block->setLineText(1, true, 0, "Length");
    block->setLineText(0, true, EntryBottomBorder, "(name)");
    block->setLineText(1, true, EntryBottomBorder, "(mm)");
    for (int r = 1; r <= 200; ++r) {
        block->setLineText(0, false, 0, ("Row " + std::to_string(r)).c_str());
        block->setLineText(1, false, 0, std::to_string(r * 10).c_str());
    }
    panel->addItem(block);
    const int pages = panel->paginate(nullptr, false);
    // More than three pages make sure that the repeated header and footer and the page breaks are
    // really exercised.
    ASSERT_GT(pages, 3);
    EXPECT_EQ(panel->lastProblems(), 0);

    // Each page ends with a form feed, even one without text, so the reader can split the file by
    // page and page numbers stay in step.
    std::string expected;
    for (int p = 1; p <= pages; ++p) {
        for (const std::string& line : PaintedLines(panel, printer.get(), p))
            expected += line + "\n";
        expected += "\f";
    }
    write("listing.expected", expected);
    write("listing.pages", std::to_string(pages) + "\n");
    // The host ends at x = 620, so the navigator moves to 640 and both windows show side by side
    // in the screenshot.
    if (PageNavigator* navigator = panel->pageNavigator(); navigator && navigator->handle())
        SetWindowPos(navigator->handle(), HWND_TOP, 640, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    Screenshot("print-queue-preview");

    panel->firstPage = 1;
    panel->lastPage = pages;
    EXPECT_EQ(panel->print("BRXQUEUE_listing", true, nullptr), 1);

    // Pages 3 to 5 twice of a printout of six pages.
    PrintoutPanel* sheets = makePanel();
    // A break follows each page but the last: five breaks give six pages, while a sixth could add
    // an empty one.
    for (int p = 1; p <= 6; ++p) {
        sheets->addTextF("Sheet page %d\n", p);
        if (p < 6)
            sheets->addItem(new PageBreakMark(0));
    }
    ASSERT_EQ(sheets->paginate(nullptr, false), 6);
    // Three pages in two copies should reach the queue as six sheets. The range is set after
    // pagination, which has to cover all six pages first.
    sheets->firstPage = 3;
    sheets->lastPage = 5;
    sheets->copies = 2;
    EXPECT_EQ(sheets->print("BRXQUEUE_copies", false, nullptr), 1);
    label.releaseFields();
}

// Builds the job, writes the rows, headings and page count that the script expects, then prints
// the same template through the dialog.
TEST_F(PrintQueue, TheDefaultItemListOfThirtyFittingsPrintsAsThePreviewCountsIt)
{
    RegisterReportFields(FieldGroupAll);
    // The initialiser of a static local runs once per process, so a second test or a repeated run
    // doesn't register these classes again.
    static const bool registered = [] {
        RegisterDocumentClasses();
        InstallRoundItemClasses();
        InstallRectangularItemClasses();
        return true;
    }();
    (void)registered;
    Job job;
    job.header.name = "Tower 7 North";
    RecordContext context(&job);
    // Two materials with a gauge each, for the rows to name.
    static const bool tablesRegistered = [] {
        RegisterMaterialTable();
        return true;
    }();
    (void)tablesRegistered;
    Database database;
    Database* previous = CurrentDatabaseOverride();
    // The materials are looked up in the current database, so the local one is put in place before
    // any row is read. The previous one returns at the end, because the local dies with the test.
    SetCurrentDatabase(&database);
    MaterialTable* materials = MaterialsOf(database);
    ASSERT_NE(materials, nullptr);
    int materialIndex[2] = {};
    for (int m = 0; m < 2; ++m) {
        auto* material = new Material();
        material->name = m == 0 ? "Galvanised" : "Aluminium";
        material->addGauge(new Gauge(m == 0 ? 0.8 : 1.2, 0));
        materialIndex[m] = materials->addMaterial(material);
    }
    std::string rows;
    for (int i = 1; i <= 30; ++i) {
        // Odd numbers are round straights and even ones tapers, 15 of each.
        const bool round = i % 2 == 1;
        Item* fitting = MakeItemOfClass(round ? 1010 : 1217, round ? 40 : 1);
        ASSERT_NE(fitting, nullptr);
        fitting->ensureCalculated();
        auto* item = new JobItem();
        item->setItem(fitting);
        item->itemNumber.format("R-%02d", i);
        item->itemName = round ? "Round straight" : "Rectangular taper";
        // Quantities run from 1 to 7: item 6 gets 7 and item 7 gets 1. Every third item takes the
        // second material, so 10 are aluminium and 20 galvanised.
        item->quantity = 1 + i % 7;
        item->material = materialIndex[i % 3 == 0 ? 1 : 0];
        item->gauge = 0;
        job.addItem(item, false, false);
        // The context must point to this item before the fields are read, or the row would show
        // the one before.
        context.setRecord(item);
        rows += RoadFieldText(20, context) + "\t" + RoadFieldText(29, context) + "\t" + RoadFieldText(22, context) + "\n";
    }
    write("report.rows", rows);
    // The headings of the item list's columns, as the report fields give them.
    std::string headings;
    for (int fieldId : {20, 3, 29, 22, 23, 385}) {
        String caption;
        // An id without a field still writes an empty line, so the headings keep their places in
        // the file.
        if (ReportField* field = GetTableRegistry().find(fieldId))
            field->caption(caption, nullptr, false);
        headings += std::string(caption.c_str()) + "\n";
    }
    write("report.headings", headings);

    const std::string path = folder + "/DEFAULT.IRP";
    ASSERT_TRUE(SaveDefaultItemReport(path.c_str()));
    ReportSettings settings;
    auto* kind = new ReportTemplateKind(&settings, "BRXQUEUE_report", path.c_str());
    // The dialog is to print this template without a click, so it is marked active before the
    // dialog opens.
    kind->active = 1;
    settings.kinds.insertAt(kind);

    // The preview's count of pages, on the same printer.
    {
        // The block closes the preview before the dialog starts, so the two printouts never exist
        // at the same time.
        ReportPrintout preview(host.get(), kind, "", &job, nullptr);
        ASSERT_GT(preview.pageCount(), 0);
        write("report.pages", std::to_string(preview.pageCount()) + "\n");
    }
    PrintDialog dialog(host.get(), &settings, &job, PrintDialog::ModePrint, "Tower 7 North");
    ModalScript guard;
    // The guard starts before run(), since the dialog keeps control until it closes. A dialog that
    // hangs then fails the test instead of blocking the script.
    guard.start(40, 60000);
    dialog.run(1);
    EXPECT_FALSE(guard.timedOut());
    EXPECT_TRUE(dialog.everySelectedPrinted());
    SetCurrentDatabase(previous);
}

// A sheet of two items' parts, one mirrored, printed with the item-and-part labels: check_print_queue.py
// finds each label in the PDF's text.
TEST_F(PrintQueue, ASheetPictureWithItsLabelsPrintsThem)
{
    nesttest::RegisterNestingTestClasses();
    Database database;
    Database* previous = CurrentDatabaseOverride();
    SetCurrentDatabase(&database);
    Job job;
    Sheet sheet(-1, -1, nesttest::SheetOutline(1000, 500, "S1"), nullptr, nullptr);
    const struct {
        const char* item;
        int number;
        double x;
        int mirrored;
    } parts[] = {{"ELBOW", 3, 60, 0}, {"PLENUM", 7, 940, 1}};   // mirrored, the second lies left of its place
    // Squares of 300 on a sheet of 1000 by 500. The first covers x from 60 to 360; the mirrored
    // one extends left from 940 and covers 640 to 940, so they don't overlap.
    for (const auto& p : parts) {
        auto* item = new JobItem;
        item->itemName = p.item;
        auto* part = new JobPart(item, nesttest::SquarePart(300), 0, 0, 1, 1, 0);
        part->number = p.number;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        ASSERT_GT(sheet.layouts.addLayout(part, Point3(p.x, 50), 0, true, 1, 0, 1), 0);
        // The mirror flag is set on the layout just added, which is the last in the list.
        sheet.layouts.layout(sheet.layouts.count() - 1)->mirrored = p.mirrored;
    }
    // The part list is taken after both layouts are in place and released only after printing,
    // since the picture draws from this sheet.
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    SheetPictureSettings settings;
    settings.overlayMode = SheetOverlayItemAndPart;
    SheetPicture picture(&sheet, &settings);

    PrintoutPanel* panel = makePanel();
    panel->addTextF("Sheet S1\n");
    panel->addItem(new QueueSheetItem(&picture, printer->pageRect().width()));
    ASSERT_EQ(panel->paginate(nullptr, false), 1);
    EXPECT_EQ(panel->print("BRXQUEUE_sheet_picture", false, nullptr), 1);
    std::string labels;
    // The labels are gathered while drawing, so they are read after the print. The mirrored part's
    // label ends in a minus sign: PLENUM/7-.
    for (const String& text : picture.drawnLabels)
        labels += std::string(text.c_str()) + "\n";
    EXPECT_EQ(labels, "ELBOW/3\nPLENUM/7-\n");
    write("sheet-picture.labels", labels);
    sheet.releasePartList();
    SetCurrentDatabase(previous);
}

} // namespace

// The takeoff options printout: every line of the print-out, a switch on and the others off.
TEST_F(PrintQueue, TheTakeoffOptionsPrintoutPrintsItsLines)
{
    TakeoffOptionValues values;
    // All 36 switches are set to 0 first, so the printout doesn't depend on defaults and exactly
    // one line differs from the rest.
    values.switches.assign(36, 0);
    values.switches[19] = 1; // the percentage dimensions
    TablePrintout out(DictionaryText(2285));
    PrintTakeoffOptions(out, values);
    printTakeoffListing(out, "BRXQUEUE_takeoff", "takeoff.lines");
}

// The takeoff defaults printout, longer than a page: its diameter lines, the choices' texts and the
// straight-duct lengths among the rest.
TEST_F(PrintQueue, TheTakeoffDefaultsPrintoutPrintsItsLines)
{
    // The comma expression calls the registration and yields true, so the static makes it run once
    // per process.
    static bool registered = (RegisterParameterSetClasses(), true);
    (void)registered;
    TakeoffSettings settings;
    TakeoffDefaultValues values = TakeoffDefaultValues::from(settings);
    // The lengths replace what the settings gave, so the printout has known values to look for.
    values.lengths = {3.5, 2};
    TakeoffDefaultChoiceTexts choices;
    choices.connectorRectangular = "TDC 30";
    choices.notch = "Pittsburgh";
    DiameterTable diameters(true);
    // Each row pairs an upper value with a count, 200 with 24 and 400.5 with 48. The fraction
    // shows whether the printout keeps decimals.
    for (auto [bound, count] : {std::pair{200.0, 24.0}, std::pair{400.5, 48.0}}) {
        ParameterList* row = diameters.segmentRows->insertList(-1);
        row->value(1001) = bound;
        row->value(4100) = count;
    }
    TablePrintout out(DictionaryText(9910));
    PrintTakeoffDefaults(out, values, choices, &diameters);
    printTakeoffListing(out, "BRXQUEUE_defaults", "takeoff-defaults.lines");
}
