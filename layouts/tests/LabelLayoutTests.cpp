// Page frames and label layouts in their stored form: guides, cells and the elements a page header holds,
// written against bytes built from the layout by hand; the classes the document registration makes.

#include "ReportKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "foundation/TypeRegistry.h"
#include "framework/FontDescription.h"
#include "items/model/View3DSettings.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"
#include "layouts/ReportTemplate.h"
#include "reports/LayoutElements.h"
#include "reports/fields/BitmapField.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/fields/ItemViewField.h"
#include "reports/fields/SheetPictureField.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace reportkit;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

// Builds page frames, label layouts and their elements in memory, saves them and compares the file
// with bytes put together by hand. The layout is then read back and saved again, so the writer and
// the reader are both held to the same golden bytes. The small builders below nest as the stored
// blocks do: a style part inside an element, an element inside a cell, cells and guides inside a
// layout. Other tests damage good files at chosen offsets and look for leftovers after a refused
// load, place guides far outside their label, or create objects straight from their stored type
// ids.
class LabelLayoutTest : public ReportFixture {
protected:
    // Every save of a test overwrites this one file, so its bytes have to be compared or kept
    // before the next save.
    std::string path = archivetest::ScratchPath("frame.nzn");
};

// The style part every element ends with: bold, italic, underlined, face, size, colours, alignment, the
// caption switch, frame, vertical alignment, fixed, barcode.
Bytes StylePart(const char* face)
{
    // The order of the calls is the stored order. Only the face varies between callers: the field,
    // composite and bitmap elements here expect an empty one, the picture and summary elements
    // "Courier New". Option elements need their own version because their vertical alignment is
    // -1.
    return Bytes().i32(0).i32(0).i32(0).str(face).f64(1.0).f64(1.0).u32(0).u32(0xFFFFFF).i32(-1).i32(1).i32(0)
        .i32(0).i32(0).i32(0);
}

Bytes FieldPart()
{
    // Stands after an element's own parts and directly before the style part, in composite and
    // option elements alike.
    return Bytes().str("").i32(0).u32(0xF0000).i32(-1).i32(-1).i32(-1).i32(0).i32(0);
}

// The eight numbers are four pairs of mark and guide index, in the order left, top, right, bottom.
// An index of -1 means the label's own edge. For example {0, 0, 0, -1, 1, 1, 0, 0} is left on
// vertical guide 0, top on the label's edge, right on vertical guide 1 with its mark set, and
// bottom on horizontal guide 0.
Bytes Cell(std::array<int32_t, 8> marksAndIndices, int32_t field, const Bytes& element)
{
    Bytes fixed;
    for (int32_t v : marksAndIndices)
        fixed.i32(v);
    // The element's block lies inside the cell's second part, so the cell's length covers it and
    // grows with it.
    return Block(LayoutCell::TypeId, {fixed, Bytes().i32(field).i32(1).add(element)});
}

Bytes Guide(double position)
{
    // A guide stores its position and nothing about its direction; that follows from which of the
    // layout's two lists it is written in.
    return Block(LayoutGuide::TypeId, {Bytes().f64(position)});
}

TEST_F(LabelLayoutTest, APageFrameWritesReadsAndWritesAgainAsTheGoldenBytes)
{
    // The guides go in before the cells because a cell points at guide objects. The file holds
    // list indices instead, so a cell may only use guides of its own layout or that layout's
    // default guides.
    HeaderFooterLayout frame;
    LabelLayout& header = frame.header;
    LayoutGuide* left = header.verticalGuides.insertAt(new LayoutGuide(30));
    LayoutGuide* right = header.verticalGuides.insertAt(new LayoutGuide(70));
    LayoutGuide* middle = header.horizontalGuides.insertAt(new LayoutGuide(50));

    auto* code = header.cells.insertAt(new LayoutCell());
    code->fieldId = CodeField;
    code->guides[EdgeLeft] = left;
    // Naming the default guide gives the same stored -1 as leaving an edge untouched, which the
    // right and bottom edges of the drawing cell do.
    code->guides[EdgeTop] = header.defaultGuide(EdgeTop);
    code->guides[EdgeRight] = right;
    code->guides[EdgeBottom] = middle;
    // The only mark set in this test. It appears as the first number of the third pair in the
    // golden cell, which ties the mark order to left, top, right, bottom.
    code->marks[EdgeRight] = 1;
    auto* composite = new CompositeCodeElement();
    composite->separator = "/";
    composite->parts.insertAt(new CompositeFieldPart(NameField, 4));
    composite->parts.insertAt(new CompositeFieldPart(NumberField, 0));
    code->element = composite;

    auto* drawing = header.cells.insertAt(new LayoutCell());
    drawing->fieldId = DrawingField;
    drawing->guides[EdgeLeft] = right;
    drawing->guides[EdgeTop] = middle;
    auto* picture = new PartDrawingElement();
    picture->penIndex = 2;
    drawing->element = picture;

    auto* summary = frame.footer.cells.insertAt(new LayoutCell());
    summary->fieldId = SummaryField;
    auto* text = new SummaryTextElement();
    text->sections[0].label = "Ins";
    summary->element = text;
    // Only the footer's height is changed. The header keeps its initial 8, which is why the golden
    // frame ends its first part with 8 and its second with 2.
    frame.footerHeight = 2;

    // Five parts in a fixed order: an empty one, the separator, the count with that many nested
    // field parts, the field part, the style part. The width follows the field id, so NameField is
    // stored with 4 and NumberField with 0.
    Bytes codeElement = Block(CompositeCodeElement::TypeId,
        {Bytes(), Bytes().str("/"),
         Bytes().i32(2).add(Block(CompositeFieldPart::TypeId, {Bytes().i32(NameField).i32(4)}))
             .add(Block(CompositeFieldPart::TypeId, {Bytes().i32(NumberField).i32(0)})),
         FieldPart(), StylePart("")});
    // Annotations, display switches 1 to 5 (0, 1, 1, 0, 0), start marks, switch 6, pen.
    Bytes drawingElement = Block(PartDrawingElement::TypeId,
        {Bytes().i32(1).i32(0).i32(1).i32(1).i32(0).i32(0).i32(1).i32(1).i32(2), StylePart("Courier New")});
    // Five sections of two numbers and a label each. The first carries the label set above; the
    // loop adds the other four with their initial values, of which the last starts with 0 instead
    // of 1.
    Bytes sections = Bytes().i32(1).i32(0).str("Ins");
    for (int shown : {1, 1, 1, 0})
        sections.i32(shown).i32(0).str("");
    Bytes summaryElement = Block(SummaryTextElement::TypeId, {sections, StylePart("Courier New")});

    // Horizontal guides are written before vertical ones, whatever the order they were inserted
    // in, and each list is preceded by its count. The count of cells comes last, directly before
    // the cells.
    Bytes headerBody = Bytes().i32(1).add(Guide(50)).i32(2).add(Guide(30)).add(Guide(70)).i32(2);
    headerBody.add(Cell({0, 0, 0, -1, 1, 1, 0, 0}, CodeField, codeElement));
    headerBody.add(Cell({0, 1, 0, 0, 0, -1, 0, -1}, DrawingField, drawingElement));
    // Without guides both counts are still written as 0, and all four edges of the cell are the
    // label's own, hence the four -1.
    Bytes footerBody = Bytes().i32(0).i32(0).i32(1).add(Cell({0, -1, 0, -1, 0, -1, 0, -1}, SummaryField, summaryElement));
    // A page frame has 2 in its header where a lone label layout has 1. Each half is one part: the
    // nested layout block followed by that half's height.
    Bytes golden = Header(2).add(Block(HeaderFooterLayout::TypeId,
        {Bytes().add(Block(LabelLayout::TypeId, {headerBody})).i32(8),
         Bytes().add(Block(LabelLayout::TypeId, {footerBody})).i32(2)}));

    ASSERT_EQ(frame.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);

    // Cut short anywhere inside its block, the page frame does not read, and nothing of it is kept.
    const std::string cutPath = path + ".cut";
    // Lengths run 13, 18, 23 and so on, below the full size. The objects are new for each length,
    // so leftovers can only come from the file just read.
    for (size_t length = 13; length < golden.v.size(); length += 5) {
        archivetest::WriteFileBytes(cutPath, Bytes{std::vector<uint8_t>(golden.v.begin(), golden.v.begin() + length)});
        HeaderFooterLayout cut;
        if (cut.load(cutPath.c_str(), true) == 0) {
            EXPECT_EQ(cut.header.cellCount(), 0) << length;
            EXPECT_EQ(cut.footer.cellCount(), 0) << length;
            EXPECT_EQ(cut.header.horizontalGuides.count(), 0) << length;
        }
        // The same cut page frame is also offered to the label layout's own reader, which must not
        // keep cells either when it refuses.
        LabelLayout label;
        if (label.load(cutPath.c_str(), true) == 0)
            EXPECT_EQ(label.cellCount(), 0) << length;
    }

    HeaderFooterLayout back;
    ASSERT_EQ(back.load(path.c_str(), true), 1);
    ASSERT_EQ(back.header.cellCount(), 2);
    // Guides are compared by position after reading, because the loaded layout has guide objects
    // of its own; only the default guide can be compared by address.
    const LayoutCell* first = back.header.cells.at(0);
    EXPECT_DOUBLE_EQ(first->guides[EdgeLeft]->position, 30);
    EXPECT_EQ(first->guides[EdgeTop], back.header.defaultGuide(EdgeTop)) << "index -1: the label's edge";
    EXPECT_DOUBLE_EQ(first->guides[EdgeBottom]->position, 50);
    auto* readCode = dynamic_cast<CompositeCodeElement*>(first->element);
    ASSERT_NE(readCode, nullptr);
    EXPECT_EQ(readCode->kind, ElementKindCompositeCode);
    ASSERT_EQ(readCode->parts.count(), 2);
    EXPECT_EQ(readCode->parts.at(0)->width, 4);
    EXPECT_EQ(back.footerHeight, 2);
    ASSERT_EQ(back.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);

    // A copy keeps every cell on the copy's own guides.
    HeaderFooterLayout copy;
    copy.assign(back);
    // Compared by address on purpose. Equal positions would also result if the copied cell still
    // pointed at the guide in the source, and such a cell would be left with a dangling pointer
    // once the source is gone.
    EXPECT_EQ(copy.header.cells.at(1)->guides[EdgeLeft], copy.header.verticalGuides.at(1));
    ASSERT_EQ(copy.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
}

// Four cells on two guides, each with its element, as a label layout holds them.
void FillFourCells(LabelLayout& layout)
{
    // The vertical guide is shared by all four cells as their left edge. The horizontal one bounds
    // no cell, so a reader that clears only what cells refer to would be noticed.
    LayoutGuide* middle = layout.verticalGuides.insertAt(new LayoutGuide(50));
    layout.horizontalGuides.insertAt(new LayoutGuide(40));
    for (int field : {NameField, NumberField, CodeField, SummaryField}) {
        auto* cell = layout.cells.insertAt(new LayoutCell());
        cell->fieldId = field;
        cell->guides[EdgeLeft] = middle;
        // The field id has to be set first, since the element is made for that field; for a field
        // that is not known the result is null.
        cell->makeElement(nullptr);
    }
}

// The file damaged at each stored cell block in turn: cut short at the cell and inside it, the cell's type
// unknown, the cell's length past its layout's.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DamagedAtEachCell(const std::vector<uint8_t>& bytes)
{
    // The cell's type id is searched for as it lies in memory, which is also how the file holds
    // it, so each match is the start of a cell block.
    const int32_t id = LayoutCell::TypeId;
    const auto* idBytes = reinterpret_cast<const uint8_t*>(&id);
    std::vector<size_t> starts;
    // Stepping one byte past a match before searching again keeps the loop from finding the same
    // cell for ever. A file without cells gives an empty list, and the caller then falls back to
    // plain cuts.
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), idBytes, idBytes + 4)) != bytes.end(); ++at)
        starts.push_back(size_t(at - bytes.begin()));
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    for (size_t i = 0; i < starts.size(); ++i) {
        const std::string cell = " at cell " + std::to_string(i + 1);
        // The last cell has no successor, so its range runs to the end of the file. With starts at
        // 100 and 180 the first inside cut falls at (100 + 180) / 2 = 140.
        const size_t next = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        // Everything before the cell's type id is kept, so the layout still announces a count of
        // cells that the file no longer delivers.
        damaged.emplace_back("cut" + cell, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(starts[i])));
        damaged.emplace_back("cut inside" + cell,
                             std::vector<uint8_t>(bytes.begin(), bytes.begin() + long((starts[i] + next) / 2)));
        std::vector<uint8_t> unknown = bytes;
        // This is the highest byte of the little-endian id: 7079802, or 0x006C077A, becomes
        // 0x7F6C077A, for which there must be no registered class.
        unknown[starts[i] + 3] = 0x7f;
        damaged.emplace_back("unknown type" + cell, unknown);
        std::vector<uint8_t> longer = bytes;
        // The type id fills the first four bytes, so offset 5 falls in the length behind it. The
        // file itself keeps its size; only the claim about the cell changes.
        longer[starts[i] + 5] += 4;
        damaged.emplace_back("too long" + cell, longer);
    }
    return damaged;
}

// A label layout, page frame or worksheet template damaged at any of its cells, or a label stock cut short
// anywhere, is refused, named to the user, and nothing of it is used: no cell, no guide, no stock, no name;
// the file stays as it was.
TEST_F(LabelLayoutTest, ALayoutDamagedAtAnyCellIsRefusedAndNothingOfItIsUsed)
{
    const std::string stock = std::string(SOURCE_DIR) + "/layouts/tests/templates/two-across.LBL";
    struct Kind {
        const char* file;
        std::function<bool(const char*)> save;
        // Loads the cut file into a reader that held something else; answers whether anything of it stayed.
        std::function<bool(const char*, bool quiet, bool& read)> load;
    } kinds[] = {
        {"four.LBL",
         [](const char* at) {
             LabelLayout layout;
             FillFourCells(layout);
             return layout.save(at) == 1;
         },
         [](const char* at, bool quiet, bool& read) {
             LabelLayout layout;
             // A guide that was there before the load must be gone as well: a refused load leaves
             // the layout empty and does not bring back the earlier content.
             layout.horizontalGuides.insertAt(new LayoutGuide(10));
             read = layout.load(at, quiet) == 1;
             return layout.cellCount() > 0 || layout.horizontalGuides.count() > 0 || layout.verticalGuides.count() > 0;
         }},
        {"four.CZN",
         [](const char* at) {
             HeaderFooterLayout frame;
             FillFourCells(frame.header);
             FillFourCells(frame.footer);
             frame.footerHeight = 12;
             return frame.save(at) == 1;
         },
         [](const char* at, bool quiet, bool& read) {
             HeaderFooterLayout frame;
             frame.header.horizontalGuides.insertAt(new LayoutGuide(10));
             // The page frame's second argument has the opposite sense to that of the label layout
             // and the template: true asks for the message, so quiet is negated here.
             read = frame.load(at, !quiet) == 1;
             return frame.header.cellCount() > 0 || frame.footer.cellCount() > 0 ||
                    frame.header.horizontalGuides.count() > 0 || frame.footer.verticalGuides.count() > 0 ||
                    frame.footerHeight != 0;
         }},
        {"four.WZN",
         [&stock](const char* at) {
             ReportTemplate sheet(9, "Four cells");
             sheet.condition = "1";
             sheet.sortFields = {NameField};
             sheet.labelStockUsed = 1;
             sheet.copiesByQuantity = 1;
             sheet.labelStock.reset(0, stock.c_str());
             FillFourCells(sheet.layout);
             return sheet.save(at);
         },
         [](const char* at, bool quiet, bool& read) {
             // The constructor's kind, 13, must survive a refused load, while the name given
             // beside it must be emptied. The saved sheet has kind 9, so any other value than 13
             // shows that something was taken from the file.
             ReportTemplate sheet(13, "kept?");
             read = sheet.load(at, quiet);
             return !sheet.name.isEmpty() || !sheet.condition.isEmpty() || !sheet.sortFields.empty() ||
                    sheet.layout.cellCount() > 0 || sheet.labelStockUsed != 0 || sheet.copiesByQuantity != 0 ||
                    sheet.labelStock.standardStock != LayoutReference::BuiltInStock || sheet.kind != 13;
         }},
        // The stock holds no cells: cut at every byte.
        {"stock.LBL",
         [&stock](const char* at) { return CopyFileA(stock.c_str(), at, FALSE) != 0; },
         [](const char* at, bool quiet, bool& read) {
             // These are the values a stock must show after a refused load: the built-in stock and
             // a horizontal pitch of 160. Anything else counts as taken from the file.
             LayoutReference sheet;
             read = sheet.loadFile(at, quiet);
             return sheet.standardStock != LayoutReference::BuiltInStock || sheet.pitch.x != 160;
         }},
    };
    for (const Kind& kind : kinds) {
        const std::string whole = archivetest::ScratchPath(kind.file);
        ASSERT_TRUE(kind.save(whole.c_str())) << kind.file;
        const std::vector<uint8_t> bytes = archivetest::ReadFileBytes(whole);
        bool read = false;
        // The load call sets read, and && evaluates it before read is looked at, so the order of
        // the operands matters. This check on the undamaged file keeps a reader that refuses
        // everything from passing the cases below.
        EXPECT_TRUE(kind.load(whole.c_str(), true, read) && read) << kind.file << ": the whole file reads";
        auto damaged = DamagedAtEachCell(bytes);
        // Only the stock gets here, as it has no cell blocks. Writing length + 1 < size instead of
        // length < size - 1 avoids an unsigned wrap for an empty file; a file of 200 bytes gives
        // lengths 0 to 198.
        if (damaged.empty())
            for (size_t length = 0; length + 1 < bytes.size(); ++length)
                damaged.emplace_back("cut at " + std::to_string(length),
                                     std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        // Four cells with four kinds of damage make 16 files, and the page frame with eight cells
        // makes 32. A smaller number means that the search missed cells and the loop below would
        // prove too little.
        ASSERT_GE(damaged.size(), 16u) << kind.file;
        const std::string cutPath = archivetest::ScratchPath((std::string("damaged-") + kind.file).c_str());
        for (const auto& [what, cut] : damaged) {
            archivetest::WriteFileBytes(cutPath, Bytes{cut});
            // The first value says whether any content is present, the second whether the load
            // reported success. Both must be false: a refusal that leaves content behind fails
            // just as an acceptance does.
            EXPECT_FALSE(kind.load(cutPath.c_str(), true, read)) << kind.file << " " << what;
            EXPECT_FALSE(read) << kind.file << " " << what;
            EXPECT_EQ(messages.count(), 0u) << kind.file << ": quiet";
            const size_t before = messages.count();
            kind.load(cutPath.c_str(), false, read);
            // Exactly one message is wanted, not one for each nested block that fails on the way
            // out. It has to be an assertion because the next line indexes the message.
            ASSERT_EQ(messages.count(), before + 1) << kind.file << " " << what;
            EXPECT_NE(messages[before].text.find(cutPath), std::string::npos) << messages[before].text;
            // Loading must not repair, rewrite or delete a file it could not read.
            EXPECT_EQ(archivetest::ReadFileBytes(cutPath), cut) << kind.file << ": the file is left as it was";
            // The quiet check of the next round expects a count of 0, so the message just provoked
            // has to be removed.
            testkit::Messages::shown().clear();
        }
    }
}

// Guides outside 0 to 100 are used as they are, however far: a damaged one (1e300, no number) on a label of
// any size ends at the edge of what GDI draws rather than past what an int holds; ordinary ones truncate.
TEST_F(LabelLayoutTest, AGuideFarOutsideItsLabelEndsAtTheDrawableEdge)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Expected x is left + width * position / 100 without its fraction: 10 + 25 = 35, and 10 -
    // 12.5 = -2.5 becomes -2, not -3. Results too large for drawing stop at 1 << 27, which is
    // 134217728, or its negative. A position that is infinite or not a number falls back to the
    // target's left edge, 10. The target from INT_MIN to INT_MAX is wider than an int can hold and
    // is expected at the lower limit.
    struct Case {
        IntRect target;
        double position;
        int x;
    } cases[] = {
        {IntRect(10, 0, 110, 50), 25, 35},
        {IntRect(10, 0, 110, 50), -12.5, -2},
        {IntRect(10, 0, 110, 50), 1e300, 1 << 27},
        {IntRect(10, 0, 110, 50), -1e300, -(1 << 27)},
        {IntRect(10, 0, 110, 50), std::nan(""), 10},
        {IntRect(10, 0, 110, 50), inf, 10},
        {IntRect(INT_MIN, 0, INT_MAX, 50), 50, -(1 << 27)},
        {IntRect(0, 0, 4960, 7016), 1e12, 1 << 27},
    };
    for (const Case& c : cases) {
        LabelLayout layout;
        auto* cell = layout.cells.insertAt(new LayoutCell());
        cell->guides[EdgeLeft] = layout.verticalGuides.insertAt(new LayoutGuide(c.position));
        layout.setTargetRect(c.target);
        // The cell's rectangle and the guide's own coordinate must agree, or a guide would be
        // drawn away from the cell edge it bounds.
        EXPECT_EQ(layout.cellRect(0).left, c.x) << c.position;
        EXPECT_EQ(layout.guideX(cell->guides[EdgeLeft]), c.x) << c.position;
        // The bottom edge has no guide of its own, so it must stay on the target however wild the
        // left one is.
        EXPECT_EQ(layout.cellRect(0).bottom, c.target.bottom) << c.position;
    }
}

TEST_F(LabelLayoutTest, PictureAndBitmapElementsWriteReadAndWriteAgainAsTheGoldenBytes)
{
    GetTableRegistry().add(new ItemPartsPictureField(150, "Picture", "Parts", 0x13));
    GetTableRegistry().add(new BitmapField(323, "Picture", "Bitmap", 3));
    LabelLayout label;
    auto* pictureCell = label.cells.insertAt(new LayoutCell());
    pictureCell->fieldId = 150;
    auto* picture = new PictureElement();
    // The three values set here can be followed into the golden numbers: the size switch is the
    // second of the fourteen, the pen the thirteenth and the fine output the last.
    picture->sizeShown = 0;
    picture->penIndex = 3;
    picture->fineOutput = 0;
    pictureCell->element = picture;
    auto* bitmapCell = label.cells.insertAt(new LayoutCell());
    bitmapCell->fieldId = 323;
    auto* bitmap = new BitmapElement();
    bitmap->path = "Logo2.BMP";
    bitmapCell->element = bitmap;

    // Number, size, annotations, derived shape, switches 1 to 5 (0, 1, 1, 0, 0), start marks, switch 6,
    // refresh, pen, fine output.
    Bytes pictureElement = Block(PictureElement::TypeId,
        {Bytes().i32(1).i32(0).i32(1).i32(1).i32(0).i32(1).i32(1).i32(0).i32(0).i32(1).i32(1).i32(0).i32(3).i32(0),
         StylePart("Courier New")});
    Bytes bitmapElement = Block(BitmapElement::TypeId, {Bytes().str("Logo2.BMP"), StylePart("")});
    Bytes body = Bytes().i32(0).i32(0).i32(2);
    body.add(Cell({0, -1, 0, -1, 0, -1, 0, -1}, 150, pictureElement));
    body.add(Cell({0, -1, 0, -1, 0, -1, 0, -1}, 323, bitmapElement));
    Bytes golden = Header(1).add(Block(LabelLayout::TypeId, {body}));

    ASSERT_EQ(label.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
    LabelLayout back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    ASSERT_EQ(back.cellCount(), 2);
    auto* readPicture = dynamic_cast<PictureElement*>(back.cells.at(0)->element);
    ASSERT_NE(readPicture, nullptr);
    EXPECT_EQ(readPicture->kind, ElementKindPicture);
    EXPECT_EQ(readPicture->penIndex, 3);
    // The width is worked out from the pen index and is not stored: the file holds the 3, never
    // the 6.
    EXPECT_EQ(readPicture->lineWidth(), 6);
    auto* readBitmap = dynamic_cast<BitmapElement*>(back.cells.at(1)->element);
    ASSERT_NE(readBitmap, nullptr);
    EXPECT_EQ(readBitmap->kind, ElementKindBitmap);
    EXPECT_STREQ(readBitmap->path.c_str(), "Logo2.BMP");
    // The clone is made through the base class and belongs to the caller. Its kind shows that it
    // is still a bitmap element and not a bare text style.
    std::unique_ptr<TextStyle> copy(readBitmap->clone());
    EXPECT_EQ(copy->kind, ElementKindBitmap);
    ASSERT_EQ(back.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);

    // The 3D view element nests its view settings and reads back into the same bytes (the program
    // registers the settings and their font with the parameters and the framework types).
    RegisterType<View3DSettings>(View3DSettings::TypeId);
    RegisterType<FontDescription>(FontDescription::TypeId);
    GetTableRegistry().add(new ItemViewField(149, "Picture", "View", 0x13));
    // Added to the layout that was read back, so the view becomes the third cell, index 2, behind
    // the picture and the bitmap.
    auto* viewCell = back.cells.insertAt(new LayoutCell());
    viewCell->fieldId = 149;
    auto* view = new View3DElement();
    view->settings->xRotation = 15;
    viewCell->element = view;
    ASSERT_EQ(back.save(path.c_str()), 1);
    // No bytes are built by hand for the view element. The first save is the reference, and the
    // rotation is checked separately so that two equally wrong files would not pass.
    const auto withView = archivetest::ReadFileBytes(path);
    LabelLayout again;
    ASSERT_EQ(again.load(path.c_str()), 1);
    auto* readView = dynamic_cast<View3DElement*>(again.cells.at(2)->element);
    ASSERT_NE(readView, nullptr);
    EXPECT_DOUBLE_EQ(readView->settings->xRotation, 15);
    ASSERT_EQ(again.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), withView);
}

TEST_F(LabelLayoutTest, ASheetPictureElementWritesReadsAndWritesAgainAsTheGoldenBytes)
{
    GetTableRegistry().add(new SheetPictureField(153, "Picture", "Sheet", 3));
    LabelLayout label;
    auto* cell = label.cells.insertAt(new LayoutCell());
    cell->fieldId = 153;
    auto* sheet = new SheetPictureElement();
    // The overlay moves from its initial 2 to 3. The remnant and stitches switches are left alone
    // and appear as 1 in the golden bytes, which is their initial value.
    sheet->overlay = 3;
    sheet->piercesShown = 1;
    sheet->penIndex = 4;
    sheet->arrowsShown = 1;
    cell->element = sheet;

    // Overlay, remnant, traverses, pierces, conditional overlays, stitches, pen, filled marks, arrows.
    Bytes element = Block(SheetPictureElement::TypeId,
        {Bytes().i32(3).i32(1).i32(0).i32(1).i32(0).i32(1).i32(4).i32(0).i32(1), StylePart("Courier New")});
    Bytes body = Bytes().i32(0).i32(0).i32(1);
    body.add(Cell({0, -1, 0, -1, 0, -1, 0, -1}, 153, element));
    Bytes golden = Header(1).add(Block(LabelLayout::TypeId, {body}));

    ASSERT_EQ(label.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
    LabelLayout back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    auto* read = dynamic_cast<SheetPictureElement*>(back.cells.at(0)->element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind, ElementKindSheetPicture);
    EXPECT_EQ(read->overlay, 3);
    // Pen 4 gives 10 where pen 3 gives 6 in the picture test, so the width is not simply a
    // multiple of the index.
    EXPECT_EQ(read->lineWidth(), 10);
    std::unique_ptr<TextStyle> copy(read->clone());
    EXPECT_EQ(copy->kind, ElementKindSheetPicture);
    ASSERT_EQ(back.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
}

// An option element: its switches, the flow and header parts, the field element's part, the style
// (alignments -1 and -1, the database's face).
// A table field whose cells keep an option element of three switches.
class OptionCellField : public ReportField {
public:
    using ReportField::ReportField;
    // A copy has to stay of this class; a plain ReportField would make the base class's element
    // instead of the one with three switches.
    OptionCellField* clone() const override { return new OptionCellField(*this); }
    TextStyle* makeElement() const override { return new OptionFieldElement5(); }
};

TEST_F(LabelLayoutTest, AnOptionElementWritesReadsAndWritesAgainAsTheGoldenBytes)
{
    GetTableRegistry().add(new OptionCellField(28, "Parameters", "Parameters", 17));
    // Equal to StylePart with an empty face except for the vertical alignment, the fourth number
    // from the end of the row, which is -1 here and 0 there.
    auto optionStyle = [] {
        return Bytes().i32(0).i32(0).i32(0).str("").f64(1.0).f64(1.0).u32(0).u32(0xFFFFFF).i32(-1).i32(1).i32(0)
            .i32(-1).i32(0).i32(0);
    };
    LabelLayout label;
    auto* cell = label.cells.insertAt(new LayoutCell());
    cell->fieldId = 28;
    auto* options = new OptionFieldElement5();
    *options->option(1) = 1;
    options->fillDown = 1;
    cell->element = options;
    // The switches start as 1, 0, 1, so turning on the middle one gives 1, 1, 1. They form a part
    // of their own, which is what lets a shorter, older part be read. The second part holds the
    // fill-down flag set above and the header switch.
    Bytes element = Block(OptionFieldElement5::TypeId,
        {Bytes().i32(1).i32(1).i32(1), Bytes().i32(1).i32(1), FieldPart(), optionStyle()});
    Bytes body = Bytes().i32(0).i32(0).i32(1);
    body.add(Cell({0, -1, 0, -1, 0, -1, 0, -1}, 28, element));
    Bytes golden = Header(1).add(Block(LabelLayout::TypeId, {body}));
    ASSERT_EQ(label.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
    LabelLayout back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    auto* read = dynamic_cast<OptionFieldElement5*>(back.cells.at(0)->element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind, 0x105);
    EXPECT_EQ(read->optionCount(), 3);
    // Asking for an option past the last one answers null, so three options have the valid indices
    // 0 to 2.
    EXPECT_EQ(read->option(3), nullptr);
    ASSERT_EQ(back.save(path.c_str()), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);

    // An older part of two switches keeps the third at its default.
    Bytes shortElement = Block(OptionFieldElement5::TypeId,
        {Bytes().i32(0).i32(0), Bytes().i32(0).i32(1), FieldPart(), optionStyle()});
    Bytes shortBody = Bytes().i32(0).i32(0).i32(1);
    shortBody.add(Cell({0, -1, 0, -1, 0, -1, 0, -1}, 28, shortElement));
    // Written by hand because saving the element gives three switches and could not produce the
    // shorter part.
    archivetest::WriteFileBytes(path, Header(1).add(Block(LabelLayout::TypeId, {shortBody})));
    LabelLayout older;
    ASSERT_EQ(older.load(path.c_str()), 1);
    auto* old = dynamic_cast<OptionFieldElement5*>(older.cells.at(0)->element);
    ASSERT_NE(old, nullptr);
    // The first switch starts as 1, so the 0 proves that the stored value was used. The third is
    // not in the file and keeps its initial 1.
    EXPECT_EQ(*old->option(0), 0);
    EXPECT_EQ(*old->option(1), 0);
    EXPECT_EQ(*old->option(2), 1);
    EXPECT_EQ(old->fillDown, 0);
}

TEST_F(LabelLayoutTest, APlainLabelFileInPlaceOfAPageFrameBecomesItsHeader)
{
    LabelLayout label;
    label.horizontalGuides.insertAt(new LayoutGuide(25));
    auto* cell = label.cells.insertAt(new LayoutCell());
    cell->fieldId = NameField;
    cell->makeElement(nullptr);
    ASSERT_EQ(label.save(path.c_str()), 1);

    HeaderFooterLayout frame;
    // The height and the footer cell are there to be replaced: a plain label supplies only a
    // header, so afterwards the heights must be the initial 8 and 0 and the footer must be empty.
    frame.headerHeight = 5;
    frame.footer.cells.insertAt(new LayoutCell());
    ASSERT_EQ(frame.load(path.c_str(), true), 1);
    EXPECT_EQ(frame.header.cellCount(), 1);
    EXPECT_NE(dynamic_cast<FieldElement*>(frame.header.cells.at(0)->element), nullptr);
    EXPECT_EQ(frame.footer.cellCount(), 0);
    EXPECT_EQ(frame.headerHeight, 8);
    EXPECT_EQ(frame.footerHeight, 0);

    // A cell whose field is unknown keeps no element.
    cell->fieldId = 404;
    cell->makeElement(nullptr);
    EXPECT_EQ(cell->element, nullptr);
}

TEST_F(LabelLayoutTest, EachDocumentClassIdMakesItsClass)
{
    // The ids are spelled out as numbers instead of taken from each class's TypeId. They are what
    // existing files contain, so a changed constant has to fail here.
    struct Case {
        int32_t id;
        int32_t kind; // -1: not an element
        bool (*is)(Persistent*);
    };
    const Case cases[] = {
        {1301981, -1, [](Persistent* p) { return dynamic_cast<FilterTerm*>(p) != nullptr; }},
        {1301982, -1, [](Persistent* p) { return dynamic_cast<ColumnSet*>(p) != nullptr; }},
        {1301983, -1, [](Persistent* p) { return dynamic_cast<ListReport*>(p) != nullptr; }},
        {7079801, -1, [](Persistent* p) { return dynamic_cast<LayoutGuide*>(p) != nullptr; }},
        {7079802, -1, [](Persistent* p) { return dynamic_cast<LayoutCell*>(p) != nullptr; }},
        {7079803, -1, [](Persistent* p) { return dynamic_cast<LabelLayout*>(p) != nullptr; }},
        {7079805, 1, [](Persistent* p) { return dynamic_cast<FieldElement*>(p) != nullptr; }},
        {7079806, 2, [](Persistent* p) { return dynamic_cast<PictureElement*>(p) != nullptr; }},
        {17020001, 0x400, [](Persistent* p) {
             // The second cast rules out the composite code element, which has its own id,
             // 17020003, and its own kind, 0x40D.
             return dynamic_cast<CompositeFieldElement*>(p) && !dynamic_cast<CompositeCodeElement*>(p);
         }},
        {17020002, -1, [](Persistent* p) {
             auto* part = dynamic_cast<CompositeFieldPart*>(p);
             return part && part->fieldId == 0 && part->width == 0;
         }},
        {17020003, 0x40D, [](Persistent* p) { return dynamic_cast<CompositeCodeElement*>(p) != nullptr; }},
        {20079801, 3, [](Persistent* p) { return dynamic_cast<PartDrawingElement*>(p) != nullptr; }},
        {12109801, -1, [](Persistent* p) { return dynamic_cast<PrintFont*>(p) != nullptr; }},
        {8029901, 0x20B, [](Persistent* p) { return dynamic_cast<SummaryTextElement*>(p) != nullptr; }},
        {30079901, 12, [](Persistent* p) { return dynamic_cast<BitmapElement*>(p) != nullptr; }},
        {8129801, 4, [](Persistent* p) { return dynamic_cast<View3DElement*>(p) != nullptr; }},
        {6059901, 0x100, [](Persistent* p) {
             auto* o = dynamic_cast<OptionFieldElement*>(p);
             return o && o->fillDown == 0 && o->headerInverted == 1 && o->hAlign == -1 && o->optionCount() == 0;
         }},
        {14129801, 0x105, [](Persistent* p) {
             auto* o = dynamic_cast<OptionFieldElement5*>(p);
             return o && o->options[0] == 1 && o->options[1] == 0 && o->options[2] == 1 && o->fillDown == 0;
         }},
        {15129803, 0x106, [](Persistent* p) {
             auto* o = dynamic_cast<OptionFieldElement6*>(p);
             // The initial fill-down differs between the option classes: 0 for kinds 0x100, 0x105
             // and 0x10A, 1 for 0x106, 0x107 and 0x108. The horizontal alignment differs too, 0
             // here and -1 for 0x107, so a change to a shared default must not be assumed to suit
             // them all.
             return o && o->optionCount() == 2 && o->fillDown == 1 && o->hAlign == 0;
         }},
        {15129802, 0x107, [](Persistent* p) {
             auto* o = dynamic_cast<OptionFieldElement7*>(p);
             return o && o->optionCount() == 4 && o->options[2] == 0 && o->fillDown == 1 && o->hAlign == -1;
         }},
        {15129801, 0x108, [](Persistent* p) {
             auto* o = dynamic_cast<OptionFieldElement8*>(p);
             return o && o->optionCount() == 4 && o->options[1] == 1 && o->fillDown == 1;
         }},
        {6019901, 0x10A, [](Persistent* p) {
             auto* o = dynamic_cast<OptionFieldElement10*>(p);
             return o && o->optionCount() == 2 && o->fillDown == 0;
         }},
        {16129801, 9, [](Persistent* p) {
             auto* sheet = dynamic_cast<SheetPictureElement*>(p);
             return sheet && sheet->overlay == 2 && sheet->remnantShown == 1 && sheet->stitchesShown == 1;
         }},
        {18050001, -1, [](Persistent* p) {
             auto* frame = dynamic_cast<HeaderFooterLayout*>(p);
             return frame && frame->headerHeight == 8 && frame->footerHeight == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The registry hands over a new object that the caller must delete. An unknown id is
        // caught by the assertion before the pointer is used.
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(c.id));
        ASSERT_NE(made, nullptr);
        // The object must report the id it was created from; otherwise it would be saved under one
        // id and read back as another class.
        EXPECT_EQ(made->typeId(), c.id);
        EXPECT_TRUE(c.is(made.get()));
        if (c.kind >= 0) {
            // The downcast is unchecked and valid only for elements, so a row for any other class
            // must keep -1 to skip it.
            EXPECT_EQ(static_cast<TextStyle*>(made.get())->kind, c.kind);
        }
    }
}

}
