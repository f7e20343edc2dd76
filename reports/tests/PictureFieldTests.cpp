// The picture fields: their sizing rules as tables, the colour swatch, the bitmap file check and the
// airturn's vanes, drawn into a memory bitmap at a fixed resolution (kept as reports/picture-fields.bmp
// in the build folder for a look).

#include "costing/tests/ItemCostingKit.h"
#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobPart.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/fields/DuctPieceField.h"
#include "reports/fields/DuctPiecePictureField.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "reports/fields/PartPictureField.h"
#include "reports/fields/ItemViewField.h"
#include "items/round/ItemClass1010.h"
#include "reports/fields/PartGroupPictureField.h"
#include "reports/fields/LabelPieceFields.h"
#include "jobs/LabelPieces.h"
#include "jobs/PartGroup.h"
#include "geometry/EditorShape.h"
#include "nesting/NestPartList.h"
#include "tables/machines/RectangleParts.h"
#include "reports/PictureElements.h"
#include "reports/fields/AirturnPictureField.h"
#include "reports/fields/BitmapField.h"
#include "reports/fields/ColourField.h"
#include "reports/fields/PictureRules.h"
#include "reports/fields/SheetPictureField.h"
#include "nesting/Sheet.h"
#include "reports/tests/SavedBitmap.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/materials/CostTable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
// A 24-bit BMP of the size, every pixel the colour; header values can be spoilt after writing.
std::vector<unsigned char> PictureTestBmp(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    // BMP rows are padded to a multiple of 4 bytes. A width of 100 needs 300 bytes and gets no
    // padding, while 101 needs 303 and gets 304.
    const int stride = (width * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros
    // also settles the header fields not written below, among them the compression, where 0 means
    // plain RGB.
    std::vector<unsigned char> bytes(54 + size_t(stride) * height, 0);
    // Writes the low byte first, as the format demands, one byte at a time because the header's
    // 32-bit fields do not all lie on 4-byte boundaries.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            bytes[at + i] = (unsigned char)(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    // A positive height means that the bottom row is stored first; with one colour throughout, the
    // order of the rows makes no difference here.
    put32(22, uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            unsigned char* p = &bytes[54 + size_t(y) * stride + x * 3];
            // A 24-bit BMP stores blue first and red last.
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    return bytes;
}

void PictureTestWrite(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    // An ASSERT leaves just this function, so the calling test goes on after a failure here, with
    // the failure recorded.
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// A 32-bit memory bitmap drawn on at 4 pixels per millimetre, white to start with.
class PictureCanvas {
public:
    PictureCanvas(int width, int height) : width(width), height(height)
    {
        // The size passed in is in pixels. At the scale set below, a canvas of 400 x 200 stands
        // for 100 x 50 millimetres.
        memory = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // The negative height makes the bitmap top-down, so row 0 in memory is the top row.
        // pixel() and inked() count on that when they index by y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // Gives direct access to the pixel memory through bits. At 32 bits a pixel the rows need
        // no padding, which lets pixel() use the width as the row length.
        bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The bitmap that was selected before is kept, because the destructor must put it back
        // before it can delete this one.
        old = SelectObject(memory, bitmap);
        PatBlt(memory, 0, 0, width, height, WHITENESS);
        dc = std::make_unique<DrawContext>();
        dc->begin(memory);
        dc->setScale(4, 4);
    }
    ~PictureCanvas()
    {
        // The order matters: drawing ends while the device context still exists, the bitmap is
        // deselected before it is deleted, and the device context goes last.
        dc->end();
        dc.reset();
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    // The mask drops the unused top byte, leaving 0xRRGGBB. Blue is in the low byte, the other way
    // round from a Windows COLORREF.
    uint32_t pixel(int x, int y) const { return static_cast<const uint32_t*>(bits)[y * width + x] & 0xFFFFFF; }
    // The box of the pixels that are not white; empty when all are.
    IntRect inked() const
    {
        // The box starts inside out, so the first inked pixel sets all four sides. Right and
        // bottom lie one past the last inked pixel. If no pixel is inked, right stays 0 and the
        // test at the end returns an empty rectangle.
        IntRect box(width, height, 0, 0);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (pixel(x, y) != 0xFFFFFF) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box.right > box.left ? box : IntRect();
    }
    // The negative height tells the writer that the rows run from the top down, as in the
    // constructor.
    void save(const char* path) const { SaveDrawnBitmap(path, bits, width, -height); }

    int width, height;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
    std::unique_ptr<DrawContext> dc;
};
}

TEST(PictureRules, TurnMarginPenAndGrid)
{
    // The limit is strict: 201 is more than twice 100, whereas 200 is not.
    EXPECT_TRUE(PictureTurnsPart(100, 201, true));
    EXPECT_FALSE(PictureTurnsPart(100, 200, true));   // exactly twice as high
    EXPECT_FALSE(PictureTurnsPart(100, 500, false));  // no label
    // The margin is 5 per cent of each side taken separately: 10 of the width of 200 and 5 of the
    // height of 100.
    const IntRect margin = PictureMarginRect(IntRect(0, 0, 200, 100), 5);
    EXPECT_TRUE(margin.equals(IntRect(10, 5, 190, 95)));
    // Indices 0 to 4 have widths of their own; the ones outside, here 7 and -1, fall back to a
    // width of 1.
    for (const auto& [index, width] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 4}, {3, 6}, {4, 10}, {7, 1}, {-1, 1}})
        EXPECT_EQ(ElementPenWidth(index), width) << index;

    // The ratio is the longer side over the shorter, 300 / 100 here and 120 / 100 for the tall
    // rectangle further down, so it does not tell which way the rectangle lies.
    const PartsGrid wide = ChoosePartsGrid(300, 100, 5);
    EXPECT_DOUBLE_EQ(wide.ratio, 3);
    EXPECT_EQ(wide.k, 1);
    EXPECT_EQ(wide.q, 5);
    EXPECT_DOUBLE_EQ(wide.distance, 2);
    EXPECT_EQ(wide.rows, 1);
    EXPECT_EQ(wide.columns, 5);
    const std::vector<IntRect> row = PartsGridCells(IntRect(0, 0, 300, 100), wide, 5);
    ASSERT_EQ(row.size(), 5u);
    // Five columns share 300, which makes each 60 wide, so the last runs from 240 to 300.
    EXPECT_TRUE(row[4].equals(IntRect(240, 0, 300, 100)));

    const PartsGrid tall = ChoosePartsGrid(100, 120, 3);
    EXPECT_DOUBLE_EQ(tall.ratio, 1.2);
    EXPECT_EQ(tall.k, 2);
    EXPECT_EQ(tall.q, 1);
    EXPECT_EQ(tall.rows, 2);   // a single column is not exchanged
    const std::vector<IntRect> rows = PartsGridCells(IntRect(0, 0, 100, 120), tall, 3);
    ASSERT_EQ(rows.size(), 3u);
    // Three parts in two rows do not divide evenly. The first row takes the single part over the
    // full width, and the second splits its width between the other two.
    EXPECT_TRUE(rows[0].equals(IntRect(0, 0, 100, 60)));
    EXPECT_TRUE(rows[1].equals(IntRect(0, 60, 50, 120)));
    EXPECT_TRUE(rows[2].equals(IntRect(50, 60, 100, 120)));

    // Four parts in a tall rectangle: two of two, exchanged into columns.
    const PartsGrid exchanged = ChoosePartsGrid(100, 400, 4);
    EXPECT_TRUE(exchanged.exchanged);
    EXPECT_EQ(PartsGridCells(IntRect(0, 0, 100, 400), exchanged, 4).size(), 4u);
    EXPECT_EQ(ChoosePartsGrid(100, 100, 1).rows, 1);
    // A rectangle without width gives a grid of no rows, and a count of no parts gives no cells,
    // so neither case may end in a division by zero.
    EXPECT_EQ(ChoosePartsGrid(0, 100, 3).rows, 0);
    EXPECT_TRUE(PartsGridCells(IntRect(0, 0, 100, 100), ChoosePartsGrid(100, 100, 0), 0).empty());
}

TEST(PictureRules, BitmapDuctPieceAndVanes)
{
    // At equal resolutions the picture keeps its proportions: 100 x 50 grows four times to 400 x
    // 200, and the 200 left over is split into 100 above and below.
    EXPECT_TRUE(FitBitmapRect(IntRect(0, 0, 400, 400), 100, 50, 4, 4).equals(IntRect(0, 100, 400, 300)));
    // The upright picture becomes 200 x 400 and is centred from the rectangle's own left edge: 10
    // + 100 = 110.
    EXPECT_TRUE(FitBitmapRect(IntRect(10, 0, 410, 400), 50, 100, 4, 4).equals(IntRect(110, 0, 310, 400)));
    // A resolution of 0 gives an empty rectangle.
    EXPECT_EQ(FitBitmapRect(IntRect(0, 0, 400, 400), 100, 50, 0, 4).width(), 0);

    const DuctPieceBlank full = DuctBlankOutsideSplit(2000, 100, true);
    EXPECT_DOUBLE_EQ(full.length, 500);
    EXPECT_DOUBLE_EQ(full.breadth, 2000);
    // A piece that is not full width gets three quarters of the breadth: 2000 * 0.75 = 1500.
    EXPECT_DOUBLE_EQ(DuctBlankOutsideSplit(2000, 100, false).breadth, 1500);
    EXPECT_DOUBLE_EQ(DuctBlankOutsideSplit(10, 1000, true).breadth, 125);   // breadth raised to L / 8
    EXPECT_DOUBLE_EQ(DuctBlankOutsideSplit(0, 0, true).length, 0);         // nothing to divide by
    // Inside the split the breadth follows the cell's proportions: 1200 * 200 / 100 = 2400. A cell
    // height of 0 gives a breadth of 0.
    EXPECT_DOUBLE_EQ(DuctBlankInSplit(1200, 200, 100, true).breadth, 2400);
    EXPECT_DOUBLE_EQ(DuctBlankInSplit(1200, 200, 0, true).breadth, 0);

    // The positions are running sums that start from the offset of 10: the first piece ends at 10
    // + 400 = 410 and the third at 10 + 1200 = 1210. One more line closes the row 15 further on,
    // at 1225. That closing line is there even for an empty list, hence the size of 1 below.
    const std::vector<double> cuts = DuctCutLinePositions({400, 400, 400}, 1200, 10, 15);
    ASSERT_EQ(cuts.size(), 4u);
    EXPECT_DOUBLE_EQ(cuts[0], 410);
    EXPECT_DOUBLE_EQ(cuts[2], 1210);
    EXPECT_DOUBLE_EQ(cuts[3], 1225);
    EXPECT_EQ(DuctCutLinePositions({}, 0, 0, 0).size(), 1u);

    // The 25 vanes asked for are cut to 20. They leave 21 equal gaps over the run, so the pitch
    // becomes 2100 / 21 = 100 and the first vane stands one gap in.
    const AirturnVanes many = AirturnPictureVanes(2100, 25, 40);
    EXPECT_EQ(many.count, 20);
    EXPECT_DOUBLE_EQ(many.pitch, 100);
    EXPECT_DOUBLE_EQ(many.firstX, 100);
    // Four vanes are under the limit and keep their count.
    const AirturnVanes few = AirturnPictureVanes(500, 4, 100);
    EXPECT_EQ(few.count, 4);
    EXPECT_DOUBLE_EQ(few.firstX, 100);
    EXPECT_EQ(AirturnPictureVanes(0, 0, 0).count, 0);

    // Section and piece indices count from 0 but are shown from 1. The number in brackets appears
    // when a section has more than one piece, as in the second label.
    EXPECT_EQ(std::string(DuctPieceLabel(1, 3, 0, 1).c_str()), "2/3");
    EXPECT_EQ(std::string(DuctPieceLabel(1, 3, 1, 2).c_str()), "2/3 (2)");
}

TEST(BitmapFieldFile, DamagedFilesAreRefusedBeforeTheSystemReadsThem)
{
    const std::string folder = BINARY_DIR "/reports/picture-files";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::vector<unsigned char> good = PictureTestBmp(100, 50, 200, 30, 30);
    struct BmpCase {
        const char* name;
        std::vector<unsigned char> bytes;
        bool accepted;
    };
    std::vector<BmpCase> cases{{"good.bmp", good, true}};
    // Thirty bytes end in the middle of the info header, after the width and height but before the
    // header is complete.
    cases.push_back({"cut-header.bmp", std::vector<unsigned char>(good.begin(), good.begin() + 30), false});
    auto huge = good;
    // 100000 is 0x000186A0, stored low byte first as A0 86 01 with the fourth byte left at 0. The
    // file keeps its old length, so the header claims far more pixels than it holds.
    huge[18] = 0xA0, huge[19] = 0x86, huge[20] = 0x01;   // 100000 wide
    huge[22] = 0xA0, huge[23] = 0x86, huge[24] = 0x01;   // 100000 high
    cases.push_back({"huge.bmp", huge, false});
    auto cut = good;
    // The good file has 54 + 50 * 300 = 15054 bytes. With 100 fewer, the header still promises 50
    // rows while the last one is incomplete.
    cut.resize(good.size() - 100);                       // rows past the end of the file
    cases.push_back({"cut-rows.bmp", cut, false});
    auto text = good;
    text[0] = 'P';
    cases.push_back({"not-bmp.bmp", text, false});
    for (const BmpCase& c : cases) {
        const std::string path = folder + "/" + c.name;
        PictureTestWrite(path, c.bytes);
        // Starting at -1 shows that an accepted file really has its size written to both
        // variables.
        int w = -1, h = -1;
        EXPECT_EQ(CheckedBmpSize(path.c_str(), w, h), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(w, 100);
            EXPECT_EQ(h, 50);
        }

        BitmapElement element;
        element.path = path.c_str();
        BitmapField field(323, "Picture", "Bitmap", 3);
        field.prepare(&element);
        EXPECT_EQ(field.hasBitmap(), c.accepted) << c.name;
        PictureCanvas canvas(400, 400);
        // A refused file does not make draw() fail: it returns true and leaves the cell white, so
        // one bad picture need not stop the rest.
        EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 400), &element)) << c.name;
        const IntRect ink = canvas.inked();
        if (c.accepted) {
            // 100 x 50 pixels in 400 x 400 units at equal resolutions: 400 x 200, centred.
            EXPECT_TRUE(ink.equals(IntRect(0, 100, 400, 300))) << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;
            // The colour 200, 30, 30 of the test file in hexadecimal. Had red and blue been
            // exchanged on the way, this would read 0x1E1EC8.
            EXPECT_EQ(canvas.pixel(200, 200), 0xC81E1Eu);
            canvas.save(BINARY_DIR "/reports/picture-bitmap.bmp");
        } else {
            EXPECT_EQ(ink.width(), 0) << c.name;
        }
    }
    BitmapElement missing;
    missing.path = BINARY_DIR "/reports/no-such-file.bmp";
    EXPECT_TRUE(missing.resolvedPath().isEmpty());
    BitmapField field(323, "Picture", "Bitmap", 3);
    field.prepare(&missing);
    EXPECT_FALSE(field.hasBitmap());
    EXPECT_STREQ(BitmapElement::relativePath("").c_str(), "Logo.BMP");
}

namespace {
class PictureFieldTest : public costtest::ItemCostingTest {
protected:
    // The context is built on this document and keeps it when a test calls setRecord(&job), so
    // fields can read from the document's header and from the job item at once.
    Job document;
    RecordContext context{&document};
};
}

TEST_F(PictureFieldTest, ColourSwatchesTakeTheHeaderOrTheCostRecordOrTheNoneRecord)
{
    CostTable& costs = *CostsOf(*db);
    const int index = costs.addNew();
    costs.record(index, true)->colour = Colour(10, 200, 30);
    // Record 0 is what an unusable cost index falls back to. Its colour differs from the new
    // record's, so the two cannot be mistaken for each other below.
    costs.record(0, false)->colour = Colour(90, 90, 250);
    document.header.colour = int32_t(Colour(250, 10, 10).value);
    context.setRecord(&job);
    struct ColourCase {
        int id;
        int costIndex;
        Colour expected;
    };
    // Id 333 reads the document's header, while 334 follows job.costIndex. Both 0 and index + 5,
    // which lies past the new record, end at record 0. Id 358 has no colour set in this test and
    // comes out white.
    for (const ColourCase& c : {ColourCase{333, 0, Colour(250, 10, 10)}, ColourCase{334, index, Colour(10, 200, 30)},
                                ColourCase{334, 0, Colour(90, 90, 250)}, ColourCase{334, index + 5, Colour(90, 90, 250)},
                                ColourCase{358, 0, Colour(255, 255, 255)}}) {
        job.costIndex = c.costIndex;
        ColourField field(c.id, "Color", "Color", 3);
        field.setContext(&context);
        EXPECT_EQ(field.colour().value, c.expected.value) << c.id << " " << c.costIndex;
        PictureCanvas canvas(40, 20);
        EXPECT_TRUE(field.draw(*canvas.dc, IntRect(5, 5, 35, 15), nullptr));
        // The bitmap holds blue in the low byte, so the expected value is put together from the
        // three components and not taken from Colour::value.
        const uint32_t bgr = uint32_t(c.expected.blue()) | uint32_t(c.expected.green()) << 8 | uint32_t(c.expected.red()) << 16;
        EXPECT_EQ(canvas.pixel(20, 10), bgr) << c.id;
        // This point lies outside the rectangle from 5,5 to 35,15, so it shows that the swatch
        // does not spill over.
        EXPECT_EQ(canvas.pixel(2, 2), 0xFFFFFFu);
    }
}

TEST_F(PictureFieldTest, AirturnPictureDrawsAtMostTwentyVanesAcrossItsRun)
{
    // A static initialiser runs once in a process, so the table is not registered again when the
    // test is repeated.
    static const bool airturns = (RegisterAirturnTable(), true);
    (void)airturns;
    // The dictionary is shared by the whole process. It is emptied here so that the three texts
    // are the known ones, and again at the end so that later tests do not find them.
    TheDictionary().clear();
    TheDictionary().storeText("Length", 120);
    TheDictionary().storeText("Pitch", 1587);
    TheDictionary().storeText("Height", 50);
    auto* record = new Airturn;
    record->name = "Vanes";
    // A small pitch against the sizes set below, so that the real number of vanes goes beyond the
    // 20 that the picture shows.
    record->vanePitch = 10;
    record->sectionWidth = 150;
    // The table's add() gives back the index by which the reference finds its record.
    auto* set = new AirturnReference(AirturnsOf(*db)->add(record));
    set->valueA = 300;
    set->valueB = 400;
    set->valueC = 90;
    set->valueD = 200;
    job.airturns.insertAt(set);
    context.setRecord(&job);

    AirturnPictureField field(206, "Airturn", "Airturn", 3);
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), -1);   // no context
    field.setContext(&context);
    context.airturnReference = set;
    const double vanes = field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0);
    // Without more than 20 real vanes the limit would not come into play and the checks below
    // would prove nothing.
    ASSERT_GT(vanes, 20);
    field.layout();
    ASSERT_NE(field.vanePart(), nullptr);
    ASSERT_EQ(field.vanePart()->islandCount(), 21);   // the outline and 20 vanes
    Extent outline, vane1, vane2;
    field.vanePart()->island(0)->extents(outline, 751);
    field.vanePart()->island(1)->extents(vane1, 751);
    field.vanePart()->island(2)->extents(vane2, 751);
    const double run = outline.max.x;
    const double first = vane1.centre().x;
    const double second = vane2.centre().x;
    // Twenty vanes leave 21 equal gaps along the run, so both the distance between two vanes and
    // the place of the first are run / 21.
    EXPECT_NEAR(second - first, run / 21, 1e-9);
    EXPECT_NEAR(first, run / 21, 1e-9);

    PictureCanvas canvas(400, 200);
    EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), nullptr));
    EXPECT_GT(canvas.inked().width(), 300);
    canvas.save(BINARY_DIR "/reports/picture-airturn.bmp");

    // A run of length 0 draws the outline alone.
    record->sectionWidth = 0;
    set->valueA = set->valueB = set->valueD = 0;
    // The vane part is kept between calls, so layout() has to run again before the changed sizes
    // show.
    field.layout();
    // No part at all is accepted too; if there is one, it may hold nothing but the outline.
    if (field.vanePart())
        EXPECT_EQ(field.vanePart()->islandCount(), 1);
    context.airturnReference = nullptr;
    EXPECT_FALSE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), nullptr));
    TheDictionary().clear();
}

TEST_F(PictureFieldTest, ItemPartsShareTheCellInRowsThatFollowItsShape)
{
    const double sizes[3][2] = {{400, 1200}, {600, 300}, {500, 500}};
    for (const auto& size : sizes) {
        auto* part = new JobPart(&job, MakeRectanglePart(Extent::fromBounds(0, 0, size[0], size[1]), IslandOuter, "CT", 0),
                                 0, 0, 1, 1, 0);
        // The count is raised first, so each part's number equals the count of numbered parts so
        // far, starting from 1 for an empty item.
        part->number = ++job.partCount;
        job.parts.insertAt(part);
    }
    job.parts.insertAt(new JobPart(&job));   // no geometry: not shown
    context.setRecord(&job);
    ItemPartsPictureField field(150, "Picture", "Parts", 0x13);
    field.setContext(&context);
    // The job holds four parts by now, but the one without geometry is left out of the count as
    // well as of the picture.
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 3);

    PictureElement element;
    // With annotations off, text does not add to the ink measured below.
    element.annotationsShown = 0;
    // 100 x 120 millimetres at 4 pixels a millimetre: a row of one above a row of two.
    PictureCanvas canvas(400, 480);
    EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 480), &element));
    ASSERT_EQ(field.cellRects().size(), 3u);
    EXPECT_TRUE(field.cellRects()[0].equals(IntRect(0, 0, 400, 240)));
    EXPECT_TRUE(field.cellRects()[1].equals(IntRect(0, 240, 200, 480)));
    EXPECT_TRUE(field.cellRects()[2].equals(IntRect(200, 240, 400, 480)));
    canvas.save(BINARY_DIR "/reports/picture-item-parts.bmp");
    // Each part inside its cell less the 5 % margin, the tall one as high as that leaves.
    for (int i = 0; i < 3; i++) {
        const IntRect cell = field.cellRects()[i];
        int inkedRows = 0;
        // Counts the rows of the cell with at least one black pixel. The break moves on to the
        // next row, so a long horizontal edge counts once.
        for (int y = cell.top; y < cell.bottom; y++)
            for (int x = cell.left; x < cell.right; x++)
                if (canvas.pixel(x, y) == 0) {
                    inkedRows++;
                    break;
                }
        // A third of the cell's height is a loose limit: 80 rows of 240. It proves that every cell
        // got a part of a sensible size without fixing the exact scale.
        EXPECT_GT(inkedRows, cell.height() / 3) << i;
    }
    int firstRowInk = 0;
    // Looks for the lowest ink in two columns at and near the middle of the upper cell. The margin
    // is 5 per cent of 240, which is 12, so there may be none below row 228.
    for (int y = 0; y < 240; y++)
        if (canvas.pixel(200, y) != 0xFFFFFF || canvas.pixel(180, y) != 0xFFFFFF)
            firstRowInk = std::max(firstRowInk, y);
    EXPECT_LE(firstRowInk, 240 - 12);

    // This field has no context. It still draws successfully, but leaves the cell white and lays
    // out 0 parts.
    ItemPartsPictureField empty(150, "Picture", "Parts", 0x13);
    PictureCanvas blank(100, 100);
    EXPECT_TRUE(empty.draw(*blank.dc, IntRect(0, 0, 100, 100), &element));
    EXPECT_EQ(blank.inked().width(), 0);
    EXPECT_EQ(empty.layout(IntRect(0, 0, 100, 100), blank.dc.get(), &element, true), 0);
}

TEST_F(PictureFieldTest, ATallPartWithALabelIsTurnedAndExactlyTwiceAsHighIsNot)
{
    struct TurnCase {
        double width, height;
        bool label;
        bool turned;
    };
    // The turn needs both a label and a height above twice the width. The first case meets both,
    // the second has exactly 2 * 100, and the third lacks the label.
    for (const TurnCase& c : {TurnCase{100, 250, true, true}, TurnCase{100, 200, true, false},
                              TurnCase{100, 250, false, false}}) {
        Part* geometry = MakeRectanglePart(Extent::fromBounds(0, 0, c.width, c.height), IslandOuter, "CT", 0);
        if (c.label) {
            geometry->shapes.insertAt(new TextLabel("A1", Point3(10, 10), Point3(40, 30), 0, Point3(10, 10)));
            // A drilled hole on the drill layer ("DT").
            auto* hole = new Island(IslandInner);
            auto* drill = new IslandPath("DT");
            // Two half circles, from 0 to 180 degrees and from 180 to 360, close the hole.
            drill->append(new ArcElement(50, 60, 8, 0, 180, 0));
            drill->append(new ArcElement(50, 60, 8, 180, 360, 0));
            hole->appendPath(drill);
            geometry->appendIsland(hole);
        }
        auto* part = new JobPart(&job, geometry, 0, 0, 1, 1, 0);
        part->number = ++job.partCount;
        job.parts.insertAt(part);
        // The entry lives for one pass of the loop, so context.part is set to null again before
        // the pass ends.
        NestPartEntry entry(part, 1);
        context.setRecord(&job);
        context.part = reinterpret_cast<NestPart*>(&entry);
        PartPictureField field(10, "Picture", "Part", 3);
        field.setContext(&context);
        EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), -1);   // no sheet
        PictureElement element;
        element.annotationsShown = 0;
        // Prepares the picture without drawing it, so the turned part can be measured in its own
        // units first.
        field.preparePicture(&element);
        ASSERT_NE(field.outputPart(), nullptr);
        EXPECT_EQ(field.turned(), c.turned) << c.height;
        Extent box;
        const_cast<Part*>(field.outputPart())->extents(box, 751);
        // A quarter turn exchanges the sides: the 100 x 250 part comes out 250 wide.
        EXPECT_NEAR(box.max.x - box.min.x, c.turned ? c.height : c.width, 1e-6);

        // Drawn black over the grey reference inside the 5 % margin of a 400 x 200 cell (below the size
        // caption's line).
        element.startMarks = 0;
        PictureCanvas canvas(400, 200);
        EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
        // Only black pixels widen this box, which keeps the grey reference out. The scan starts at
        // row 30, so the top of the part is not measured and ink.top keeps its starting value.
        IntRect ink(400, 200, 0, 0);
        for (int y = 30; y < 200; y++)
            for (int x = 0; x < 400; x++)
                if (canvas.pixel(x, y) == 0) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x + 1);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
        // The margins are 20 pixels of 400 and 10 of 200, which leaves 20 to 380 across and down
        // to 190. The limits add a pixel or two for the width of the pen.
        EXPECT_GE(ink.left, 19) << c.height;
        EXPECT_LE(ink.right, 382) << c.height;
        EXPECT_LE(ink.bottom, 191) << c.height;
        // The lower limit makes sure that the part reaches down the cell and is not merely small
        // enough to fit.
        EXPECT_GT(ink.bottom, 150) << c.height;
        if (c.turned && c.label)
            canvas.save(BINARY_DIR "/reports/picture-part.bmp");
        context.part = nullptr;
        EXPECT_FALSE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
    }
}

TEST_F(PictureFieldTest, DuctPieceValuesInAndOutsideTheSplit)
{
    auto* end = new ConnectorReference(1, "Inlet", 1, 1);
    end->setEndSize(100, 0);
    job.connectors.insertAt(end);
    context.setRecord(&job);
    DuctPiece piece;
    // The index counts from 0, so section 1 of 3 reads "2/3" below. In the same way piece number 4
    // is given as 5.
    piece.sectionIndex = 1;
    piece.sectionCount = 3;
    piece.pieceNumber = 4;
    context.ductPiece = &piece;
    // A new field is made for each reading, so a change to piece or split shows at once and one
    // reading leaves nothing behind for the next.
    auto number = [&](int id) {
        DuctPieceField field(id, "Piece", "Piece", 0x111);
        field.setContext(&context);
        return field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0);
    };
    auto text = [&](int id) {
        DuctPieceField field(id, "Piece", "Piece", 0);
        field.setContext(&context);
        String out;
        field.valueText(out, -1, 0, UnitCode(UnitCodeUnset), 0);
        return std::string(out.c_str());
    };
    EXPECT_EQ(number(166), 5);
    EXPECT_EQ(number(167), 100);   // outside the split: the first connector's width
    EXPECT_EQ(text(172), "2/3");
    piece.piecesInSection = 2;
    piece.pieceIndex = 1;
    EXPECT_EQ(text(172), "2/3 (2)");

    DuctSplit split;
    // Two full sections of 1200 and a last one of 500 along the duct; around it the pieces of 800
    // and 600 add up to a girth of 1400.
    split.sectionLength = 1200;
    split.fullSections = 2;
    split.remainder = 500;
    split.addPiece(800, {}, 1);
    split.addPiece(600, {}, 2);
    job.blankList = &split;
    piece.inSplit = 1;
    // Width: the full sections' along the duct, or the last one's; length: the section's girth pieces.
    EXPECT_EQ(number(167), 1200);
    EXPECT_EQ(number(168), 1400);
    // Index 2 is the third section, the one after the two full ones, so its width is the remainder
    // of 500. The girth stays the same.
    piece.fullWidth = 0;
    piece.sectionIndex = 2;
    EXPECT_EQ(number(167), 500);
    EXPECT_EQ(number(168), 1400);
    // The area follows from the two values just read: 500 * 1400 = 700000.
    EXPECT_DOUBLE_EQ(number(171), 500 * 1400);
    piece.fullWidth = 1;
    // The piece picture: a blank of the section's length in the cell's proportions, three quarters as
    // broad for a piece that is not full width.
    DuctPiecePictureField picture(165, "Piece", "Piece", 3);
    picture.setContext(&context);
    EXPECT_EQ(picture.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 2);
    PictureElement element;
    element.annotationsShown = 0;
    PictureCanvas canvas(400, 200);
    // Set before the draw because the blank is built from it. The cell is twice as wide as high,
    // so the length of 1400 gives 2800, and three quarters of that is 2100.
    piece.fullWidth = 0;
    EXPECT_TRUE(picture.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
    ASSERT_NE(picture.blank(), nullptr);
    Extent box;
    const_cast<Part*>(picture.blank())->extents(box, 751);
    EXPECT_DOUBLE_EQ(box.max.y, 1400);
    EXPECT_DOUBLE_EQ(box.max.x, 1400 * 2 * 0.75);
    // The pieces are cut at 800 and 1400 from the bottom edge: dotted grey lines across the blank.
    int grey = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            grey += canvas.pixel(x, y) == 0x808080;
    // The lines are dotted, so a minimum of exactly mid-grey pixels is asked for and not a full
    // row.
    EXPECT_GT(grey, 20);
    canvas.save(BINARY_DIR "/reports/picture-duct-piece.bmp");
    // A split of no pieces keeps an empty blank and draws no outline.
    DuctSplit none;
    job.blankList = &none;
    PictureCanvas empty(400, 200);
    // The captions are switched off here, so that any ink left could come only from an outline or
    // a cut line.
    element.numberShown = element.sizeShown = 0;
    element.derivedShape = 0;
    EXPECT_TRUE(picture.draw(*empty.dc, IntRect(0, 0, 400, 200), &element));
    EXPECT_EQ(empty.inked().width(), 0);
    // Both splits are locals of this test while job belongs to the fixture and outlives them, so
    // the pointer is dropped here.
    job.blankList = nullptr;

    context.ductPiece = nullptr;
    // Without a duct piece the draw itself is refused. This differs from the split without pieces
    // above, which draws successfully but leaves the cell white.
    EXPECT_FALSE(picture.draw(*empty.dc, IntRect(0, 0, 400, 200), &element));
    EXPECT_EQ(number(166), 0);
    EXPECT_EQ(text(172), "");
}

TEST_F(PictureFieldTest, APartGroupDrawsItsWholePartUnderItsMembers)
{
    // The group takes a plain pointer to this part, so the test keeps the ownership.
    std::unique_ptr<Part> whole(MakeRectanglePart(Extent::fromBounds(0, 0, 800, 400), IslandOuter, "CT", 0));
    PartGroup group;
    group.item = &job;
    group.sourcePart = whole.get();
    // The two members are the left and right halves of the 800 x 400 whole and meet at x = 400.
    for (double left : {0.0, 400.0}) {
        auto* part = new JobPart(&job, MakeRectanglePart(Extent::fromBounds(left, 0, left + 400, 400), IslandOuter, "CT", 0),
                                 0, 0, 1, 1, 0);
        part->number = ++job.partCount;
        job.parts.insertAt(part);
        group.members.push_back(part);
    }
    context.setRecord(&job);
    PartGroupPictureField field(110, "Group", "Group", 3);
    field.setContext(&context);
    // With no group in the context the value is -1, which keeps it apart from a group of no
    // members.
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), -1);
    context.partGroup = &group;
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 2);
    PartDrawingElement element;
    element.annotationsShown = 0;
    element.startMarks = 0;
    PictureCanvas canvas(400, 200);
    EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
    EXPECT_EQ(field.memberCount(), 2);
    const IntRect ink = canvas.inked();
    EXPECT_GE(ink.left, 19);
    EXPECT_LE(ink.right, 382);
    // The members' shared edge runs down the middle in black.
    int middle = 0;
    // The whole part is centred, so the shared edge at half its width falls on column 200 of 400.
    // One column to either side is accepted for rounding.
    for (int y = 20; y < 180; y++)
        if (canvas.pixel(200, y) == 0 || canvas.pixel(199, y) == 0 || canvas.pixel(201, y) == 0)
            middle++;
    // The drawn part is about 180 pixels high, of which 160 rows are searched. More than 100 black
    // ones mean a real edge and not a few stray crossings.
    EXPECT_GT(middle, 100);
    canvas.save(BINARY_DIR "/reports/picture-part-group.bmp");
    context.partGroup = nullptr;
    EXPECT_FALSE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
}

// An oversize label's picture is the part before its split, drawn whole into the cell; without the label's
// split part (any other label) it draws nothing.
TEST_F(PictureFieldTest, AnOversizeLabelDrawsItsPartAsItWasBeforeTheSplit)
{
    PartRef& root = *job.partRefs.insertAt(new PartRef());
    root.owner = &job;
    // The root holds the full 2400 x 1200 shape and the piece just 1200 x 1200, so the width
    // measured further down tells which of the two was drawn.
    root.geometry = MakeRectanglePart(Extent::fromBounds(0, 0, 2400, 1200), IslandOuter, "CT", 0);
    auto* piece = new JobPart(&job, MakeRectanglePart(Extent::fromBounds(0, 0, 1200, 1200), IslandOuter, "CT", 0),
                              0, 0, 1, 1, 0);
    // This link is how splitRootOf() gets from the piece to its root, so it must be set before the
    // group is built.
    piece->partRef = &root;
    root.extras.insertAt(new Persistent());
    job.parts.insertAt(piece);
    OversizeGroup group(&job, OversizeGroup::splitRootOf(piece), -1);
    ASSERT_EQ(group.root, &root);
    ASSERT_EQ(group.sections.size(), 1u);
    context.setRecord(&job);
    OversizePictureField field(OversizePictureFieldId, "Picture", "Oversize picture", 3);
    field.setContext(&context);
    PictureElement element;
    element.annotationsShown = 0;
    element.startMarks = 0;
    element.sizeShown = 0;
    PictureCanvas canvas(400, 200);
    EXPECT_FALSE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
    context.oversizeGroup = &group;
    EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), &element));
    ASSERT_NE(field.outputPart(), nullptr);
    Extent box;
    const_cast<Part*>(field.outputPart())->extents(box, 751);
    EXPECT_NEAR(box.max.x - box.min.x, 2400, 1e-6) << "the whole part, not the piece";
    // Twice as wide as high: the whole width of the cell inside its margins.
    const IntRect ink = canvas.inked();
    // The 2 : 1 part fills 360 x 180 of the 400 x 200 cell, from 20 to 380 across, with a little
    // room for the pen in the limits.
    EXPECT_GE(ink.left, 19);
    EXPECT_LE(ink.right, 382);
    EXPECT_GT(ink.width(), 300);
    canvas.save(BINARY_DIR "/reports/picture-oversize.bmp");
    context.oversizeGroup = nullptr;
}

TEST_F(PictureFieldTest, TheItemViewDrawsTheItemsModelIntoTheCell)
{
    auto* straight = new ItemClass1010(40);
    straight->ensureCalculated();
    job.setItem(straight);
    context.setRecord(&job);
    ItemViewField field(149, "Picture", "View", 0x13);
    field.setContext(&context);
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 1);
    View3DElement element;
    element.settings->annotate = 0;
    PictureCanvas canvas(400, 300);
    // The rectangle is set in by 20 on each side of the canvas, so a picture that spills out of
    // its cell would show as ink beyond 20 or 380.
    EXPECT_TRUE(field.draw(*canvas.dc, IntRect(20, 20, 380, 280), &element));
    EXPECT_TRUE(field.hasModel());
    const IntRect ink = canvas.inked();
    EXPECT_GT(ink.width(), 100);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 380);
    canvas.save(BINARY_DIR "/reports/picture-item-view.bmp");
    // Drawn again from the kept model, the same picture.
    PictureCanvas again(400, 300);
    EXPECT_TRUE(field.draw(*again.dc, IntRect(20, 20, 380, 280), &element));
    // Compares the boxes of the ink, not every pixel.
    EXPECT_TRUE(again.inked().equals(ink));

    JobItem withoutItem;
    // The field still has the model of the previous item, so the white canvas below also proves
    // that it does not draw that one for an item that has none.
    context.setRecord(&withoutItem);
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 0);
    PictureCanvas blank(100, 100);
    EXPECT_TRUE(field.draw(*blank.dc, IntRect(0, 0, 100, 100), &element));
    EXPECT_EQ(blank.inked().width(), 0);
}

// A sheet of two parts drawn inside a twentieth of the cell on each side, numbered by layout, with the
// part list built for the draw alone when the report holds none.
TEST_F(PictureFieldTest, ASheetOfTwoPartsIsDrawnInsideItsMargins)
{
    Sheet sheet(-1, -1, MakeRectanglePart(Extent::fromBounds(0, 0, 1000, 500), IslandOuter, "CT", 0), nullptr, nullptr);
    sheet.outline->name = "S1";
    for (double left : {100.0, 550.0}) {
        auto* part = new JobPart(&job, MakeRectanglePart(Extent::fromBounds(0, 0, 300, 300), IslandOuter, "CT", 0),
                                 0, 0, 1, 1, 0);
        part->number = ++job.partCount;
        job.parts.insertAt(part);
        // A result above 0 means that the part was laid. The ASSERT stops the test otherwise,
        // since the count of 2 below depends on both.
        ASSERT_GT(sheet.layouts.addLayout(part, Point3(left, 100), 0, true, 1, 0, 1), 0);
    }
    context.setRecord(&job);
    SheetPictureField field(153, "Picture", "Sheet", 3);
    field.setContext(&context);
    // makeElement() hands over a new element, which the unique_ptr frees. The cast checks its real
    // type and gives access to the pen index.
    std::unique_ptr<TextStyle> made(field.makeElement());
    auto* element = dynamic_cast<SheetPictureElement*>(made.get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->kind, ElementKindSheetPicture);
    PictureCanvas canvas(400, 200);
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), -1);
    EXPECT_FALSE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), element));
    // The refused draw must not touch the canvas, because the same one is used for the successful
    // draw below.
    EXPECT_EQ(canvas.inked().right, 0);

    context.setSheet(&sheet);
    EXPECT_EQ(field.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 2);
    // Pen index 1 is 2 pixels wide, which is where the one pixel of spill comes from.
    element->penIndex = 1;
    EXPECT_TRUE(field.draw(*canvas.dc, IntRect(0, 0, 400, 200), element));
    // The list built for the draw is gone again, so the sheet is left as it was found.
    EXPECT_EQ(sheet.partList, nullptr);
    // The outline meets the margins; the 2-pixel pen spills one pixel past them.
    const IntRect ink = canvas.inked();
    // The 1000 x 500 outline fits the cell exactly at 360 x 180, from 20,10 to 380,190; one pixel
    // of pen on each side gives 19, 9, 381 and 191.
    EXPECT_GE(ink.left, 19);
    EXPECT_GE(ink.top, 9);
    EXPECT_LE(ink.right, 381);
    EXPECT_LE(ink.bottom, 191);
    EXPECT_GT(ink.right - ink.left, 340);
    canvas.save(BINARY_DIR "/reports/picture-sheet.bmp");

    // A list the report holds stays built; a plain element draws the sheet with the picture's defaults.
    ASSERT_EQ(sheet.acquirePartList(2), 1);
    PictureCanvas plain(400, 200);
    FieldElement other;
    EXPECT_TRUE(field.draw(*plain.dc, IntRect(0, 0, 400, 200), &other));
    EXPECT_NE(sheet.partList, nullptr);
    EXPECT_GT(plain.inked().right, 0);
    // Balances the acquirePartList() call above, which the two draws in between leave alone.
    sheet.releasePartList();
    context.setSheet(nullptr);
}

namespace {

// A part of 400 x 200 whose bottom edge carries the label "M" and top edge "F", as an older part file
// labels them, drawn by each of the three part pictures.
class PictureFieldElementLabels : public PictureFieldTest {
protected:
    enum Picture { Single, Group, ItemParts };

    static Part* LabelledPart(bool labelled)
    {
        Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, 400, 200), IslandOuter, "CT", 0);
        for (IslandPath* path : part->islands.at(0)->paths)
            for (PathElement* element : path->elements) {
                const Point3 a = element->startPoint(), b = element->endPoint();
                // Exact comparison works because the corners come straight from the bounds 0 and
                // 200. Both ends must match, or the upright edges, which touch each height with
                // one end, would get labels too.
                if (labelled && a.y == 0 && b.y == 0)
                    element->setLabel("M");
                if (labelled && a.y == 200 && b.y == 200)
                    element->setLabel("F");
            }
        return part;
    }
    // The picture drawn into a 400 x 240 canvas.
    std::unique_ptr<PictureCanvas> draw(Picture picture, bool labelled, int annotate)
    {
        // Held by pointer because the canvas owns Windows handles and is handed to the caller
        // whole.
        auto canvas = std::make_unique<PictureCanvas>(400, 240);
        const IntRect rect(0, 0, 400, 240);
        Job owner;
        // Each call has a context of its own, so a part or group set for one kind of picture
        // cannot reach the next call.
        RecordContext here{&owner};
        auto* part = new JobPart(&job, LabelledPart(labelled), 0, 0, 1, 1, 0);
        part->number = 1;
        job.parts.insertAt(part);
        here.setRecord(&job);
        PictureElement element;
        element.annotationsShown = annotate;
        // Everything but the edge labels is switched off, so that two pictures can differ only
        // through them.
        element.startMarks = element.numberShown = element.sizeShown = 0;
        if (picture == Single) {
            NestPartEntry entry(part, 1);
            here.part = reinterpret_cast<NestPart*>(&entry);
            PartPictureField field(10, "Picture", "Part", 3);
            field.setContext(&here);
            EXPECT_TRUE(field.draw(*canvas->dc, rect, &element));
        } else if (picture == Group) {
            std::unique_ptr<Part> whole(LabelledPart(labelled));
            PartGroup group;
            group.item = &job;
            group.sourcePart = whole.get();
            here.partGroup = &group;
            // The group picture is drawn with a different type of element, so the settings are
            // made again for it. The group lists no members, which leaves the whole part to carry
            // the labels.
            PartDrawingElement drawing;
            drawing.annotationsShown = annotate;
            drawing.startMarks = 0;
            PartGroupPictureField field(110, "Group", "Group", 3);
            field.setContext(&here);
            EXPECT_TRUE(field.draw(*canvas->dc, rect, &drawing));
        } else {
            ItemPartsPictureField field(150, "Picture", "Parts", 0x13);
            field.setContext(&here);
            EXPECT_TRUE(field.draw(*canvas->dc, rect, &element));
        }
        // Takes out the part that this call added at the end. Otherwise the parts would pile up in
        // job, and the item picture would divide its cell among them.
        job.parts.removeAt(job.parts.count() - 1, true);
        return canvas;
    }
};

// Annotate on: the labels stand at the middles of their edges, "F" at the top, "M" at the bottom; off,
// the picture is the same as of the part without labels.
TEST_F(PictureFieldElementLabels, EachPartPictureShowsTheEdgeLabelsWithAnnotateOnly)
{
    for (Picture picture : {Single, Group, ItemParts}) {
        // The two pictures differ in nothing but the labels, so every pixel that changes between
        // them belongs to a letter.
        auto with = draw(picture, true, 1);
        auto without = draw(picture, false, 1);
        if (picture == Single)
            with->save(BINARY_DIR "/reports/picture-part-labels.bmp");
        // The outline's box, from the picture without labels.
        const IntRect outline = without->inked();
        ASSERT_GT(outline.width(), 200) << picture;
        // The changed pixels of each half, and where they lie.
        struct Spot {
            int count = 0;
            double x = 0, y = 0;
        } top, bottom;
        for (int y = 0; y < with->height; y++)
            for (int x = 0; x < with->width; x++)
                if (with->pixel(x, y) != without->pixel(x, y)) {
                    // Rows count downwards on the canvas, so the part's edge at y = 200 lies in
                    // the upper half and the one at y = 0 in the lower.
                    Spot& s = y < (outline.top + outline.bottom) / 2 ? top : bottom;
                    s.count++;
                    s.x += x;
                    s.y += y;
                }
        for (Spot* s : {&top, &bottom}) {
            // Leaves the test before the divisions below if a label changed too few pixels, or
            // none at all.
            ASSERT_GT(s->count, 5) << picture;
            // The sum of the positions over their count is the middle of the letter's changed
            // pixels, which should lie within 6 pixels of the middle of its edge.
            s->x /= s->count;
            s->y /= s->count;
            EXPECT_NEAR(s->x, (outline.left + outline.right) / 2.0, 6) << picture;
        }
        EXPECT_NEAR(top.y, outline.top, 6) << picture << ": F on the top edge";
        // The bottom of the box is one past the last inked row, hence the 1 taken off.
        EXPECT_NEAR(bottom.y, outline.bottom - 1, 6) << picture << ": M on the bottom edge";
        // Which label is where: "M" is the wider letter of the two.
        EXPECT_GT(bottom.count, top.count) << picture;

        auto off = draw(picture, true, 0);
        auto plain = draw(picture, false, 0);
        int differing = 0;
        for (int y = 0; y < off->height; y++)
            for (int x = 0; x < off->width; x++)
                differing += off->pixel(x, y) != plain->pixel(x, y);
        // With annotation off, not a single pixel may give away that the edges carry labels.
        EXPECT_EQ(differing, 0) << picture;
    }
}

} // namespace
