// Label layouts at print time: percent to device mapping and cell look-up, binding copies of the fields,
// drawing with one font per run of equal styles, the element defaults, the old raw layout format and a
// damaged page frame read without reporting.

#include "ReportKit.h"

#include "database/FieldElement.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "framework/tests/PixelTools.h"
#include "layouts/LabelLayout.h"

#include <windows.h>

#include <string>
#include <vector>

using namespace reportkit;
using archivetest::Bytes;

namespace {

// Records the height of the font selected when each field draws, and what a bound text says.
class FontProbeField : public ReportField {
public:
    FontProbeField(int id, std::vector<std::pair<int, HFONT>>* seen) : ReportField(id, "Probe", "", 0), seen(seen) {}
    ReportField* clone() const override { return new FontProbeField(*this); }
    bool draw(DrawContext& dc, const IntRect&, const TextStyle*) override
    {
        LOGFONTA font{};
        HFONT selected = static_cast<HFONT>(GetCurrentObject(dc.hdc(), OBJ_FONT));
        GetObjectA(selected, sizeof font, &font);
        seen->push_back({std::abs(static_cast<int>(font.lfHeight)), selected});
        return true;
    }
    bool setValueSource(const String* text, const String** previous) override
    {
        if (previous)
            *previous = bound;
        bound = text;
        return true;
    }
    std::vector<std::pair<int, HFONT>>* seen;
    const String* bound = nullptr;
};

enum : int { ProbeField = 40, PreparedField = 41 };

// Records each prepareDraw: the cell, whether the devices differ, and the measuring device the base kept.
class PrepareProbeField : public ReportField {
public:
    struct Call {
        IntRect cell;
        bool differ;
        DrawContext* kept;
    };
    PrepareProbeField(int id, std::vector<Call>* calls) : ReportField(id, "Prepared", "", 0), calls(calls) {}
    ReportField* clone() const override { return new PrepareProbeField(*this); }
    void prepareDraw(const IntRect& cell, DrawContext* device, const TextStyle* element, bool differ) override
    {
        ReportField::prepareDraw(cell, device, element, differ);
        calls->push_back({cell, differ, measuringDevice()});
    }
    std::vector<Call>* calls;
};

class LayoutDrawingTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        GetTableRegistry().add(new FontProbeField(ProbeField, &seen));
        GetTableRegistry().add(new PrepareProbeField(PreparedField, &prepared));
    }
    // A cell on the guides given (null: the label's edge) showing the field.
    LayoutCell* addCell(LabelLayout& layout, int field, LayoutGuide* left, LayoutGuide* top, LayoutGuide* right,
                        LayoutGuide* bottom)
    {
        auto* cell = layout.cells.insertAt(new LayoutCell());
        cell->fieldId = field;
        LayoutGuide* guides[4] = {left, top, right, bottom};
        for (int edge = 0; edge < 4; ++edge)
            cell->guides[edge] = guides[edge] ? guides[edge] : layout.defaultGuide(edge);
        cell->makeElement(nullptr);
        return cell;
    }

    std::vector<std::pair<int, HFONT>> seen;
    std::vector<PrepareProbeField::Call> prepared;
};

TEST_F(LayoutDrawingTest, AForcedDrawTellsEachFieldItsCellAndTheDeviceTextIsMeasuredOn)
{
    LabelLayout layout;
    LayoutGuide* middle = layout.verticalGuides.insertAt(new LayoutGuide(50));
    addCell(layout, PreparedField, nullptr, nullptr, middle, nullptr);
    addCell(layout, PreparedField, middle, nullptr, nullptr, nullptr);
    layout.prepareFields();
    layout.setTargetRect(IntRect(0, 0, 200, 100));
    PixelCanvas screen(200, 100), printer(200, 100);
    DrawContext dc, measure;
    dc.begin(screen.dc);
    measure.begin(printer.dc);

    // The first draw after a new target is forced: both cells learn their rectangles and the other device.
    EXPECT_EQ(layout.draw(&dc, nullptr, nullptr, &measure, 0), 2);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_TRUE(prepared[0].cell.equals(IntRect(0, 0, 100, 100)));
    EXPECT_TRUE(prepared[1].cell.equals(IntRect(100, 0, 200, 100)));
    EXPECT_TRUE(prepared[0].differ);
    EXPECT_EQ(prepared[0].kept, &measure);
    // An unforced draw on the same target leaves the fields as they were told.
    prepared.clear();
    EXPECT_EQ(layout.draw(&dc, nullptr, nullptr, &measure, 0), 2);
    EXPECT_TRUE(prepared.empty());
    // Forced on one device: the devices are the same.
    EXPECT_EQ(layout.draw(&dc, nullptr, nullptr, nullptr, 1), 2);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_FALSE(prepared[1].differ);
    EXPECT_EQ(prepared[1].kept, &dc);
    measure.end();
    dc.end();
}

TEST_F(LayoutDrawingTest, PercentMapsToTheTargetAndLookUpsFallBackToTheWholeLabel)
{
    LabelLayout layout;
    layout.setTargetRect(IntRect(100, 200, 300, 600));
    PixelCanvas canvas(400, 700);
    DrawContext dc;
    dc.begin(canvas.dc);
    EXPECT_EQ(layout.draw(&dc, nullptr, nullptr, nullptr, 1), 0) << "an empty layout draws nothing";
    for (int index : {-1, 0, 3}) {
        const IntRect whole = layout.cellRect(index);
        EXPECT_EQ(whole.left, 100);
        EXPECT_EQ(whole.top, 200);
        EXPECT_EQ(whole.right, 300);
        EXPECT_EQ(whole.bottom, 600);
    }

    LayoutGuide* middle = layout.verticalGuides.insertAt(new LayoutGuide(50));
    LayoutGuide* quarter = layout.horizontalGuides.insertAt(new LayoutGuide(25));
    LayoutCell* first = addCell(layout, NameField, nullptr, nullptr, middle, quarter);
    addCell(layout, NumberField, middle, nullptr, nullptr, quarter);
    const IntRect second = layout.cellRect(1);
    EXPECT_EQ(second.left, 200);
    EXPECT_EQ(second.bottom, 300);
    EXPECT_EQ(layout.cellRect(2).right, 300) << "past the last cell: the whole label";
    EXPECT_EQ(layout.cellIndexAt(IntPoint(150, 250)), 0);
    EXPECT_EQ(layout.cellIndexAt(IntPoint(250, 250)), 1);
    EXPECT_EQ(layout.cellIndexAt(IntPoint(250, 500)), -1);
    EXPECT_TRUE(layout.isWholeLabelCell(layout.cellAt(IntPoint(250, 500))));
    EXPECT_EQ(layout.cellAt(IntPoint(150, 250)), first);
    EXPECT_EQ(layout.findNeighbour(first, EdgeRight, 0), 1);
    EXPECT_EQ(layout.findNeighbour(first, EdgeBottom, 0), -1);

    const Point3 percent = layout.toPercent(IntPoint(150, 300));
    EXPECT_DOUBLE_EQ(percent.x, 25.0);
    EXPECT_DOUBLE_EQ(percent.y, 25.0);
    layout.setTargetRect(IntRect(100, 200, 100, 600)); // no width
    EXPECT_EQ(layout.toDevice(Point3(50, 50, 0)).x, 0);
    EXPECT_EQ(layout.toDevice(Point3(50, 50, 0)).y, 0);
    EXPECT_EQ(layout.toPercent(IntPoint(150, 300)).x, 0.0);
    EXPECT_EQ(layout.toPercent(IntPoint(150, 300)).y, 0.0);
    dc.end();
}

TEST_F(LayoutDrawingTest, EqualStylesShareOneFontAndBoundCopiesTakeThePageTexts)
{
    LabelLayout layout;
    LayoutGuide* third = layout.horizontalGuides.insertAt(new LayoutGuide(33));
    LayoutGuide* twoThirds = layout.horizontalGuides.insertAt(new LayoutGuide(66));
    addCell(layout, ProbeField, nullptr, nullptr, nullptr, third);
    addCell(layout, ProbeField, nullptr, third, nullptr, twoThirds);
    LayoutCell* big = addCell(layout, ProbeField, nullptr, twoThirds, nullptr, nullptr);
    big->element->size = Point3(2.0, 2.0, 0);
    addCell(layout, 0, nullptr, nullptr, nullptr, nullptr); // no field: never drawn

    EXPECT_EQ(layout.prepareFields(), 3);
    const String jobName("Job 4711");
    EXPECT_EQ(layout.setFieldText(ProbeField, &jobName), 3);
    EXPECT_EQ(static_cast<FontProbeField*>(layout.boundField(0))->bound, &jobName);
    EXPECT_EQ(static_cast<FontProbeField*>(GetTableRegistry().find(ProbeField))->bound, nullptr)
        << "the registry's definition stays unbound";

    PixelCanvas canvas(300, 300);
    DrawContext dc;
    dc.begin(canvas.dc);
    layout.setTargetRect(IntRect(0, 0, 300, 300));
    Extent cell(Point3(8, 16, 0), Point3(8, 16, 0));
    EXPECT_EQ(layout.draw(&dc, nullptr, &cell, nullptr, 0), 3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, seen[1].second) << "one font for two equal styles";
    EXPECT_EQ(seen[0].first, seen[1].first);
    EXPECT_GT(seen[2].first, seen[0].first) << "a larger style gets its own font";

    // The same target again with a clip that meets only the first cell redraws only that one.
    seen.clear();
    IntRect clip(0, 0, 300, 50);
    EXPECT_EQ(layout.draw(&dc, &clip, &cell, nullptr, 0), 1);
    dc.end();
    layout.releaseFields();
    EXPECT_EQ(layout.boundFieldCount(), 0);
}

TEST_F(LayoutDrawingTest, DrawingWithAStyleFillsFramesAndRefusesAnEmptyRectangle)
{
    ReportField* name = GetTableRegistry().find(NameField);
    TextStyle style;
    style.backColour = Colour(0, 0, 255);
    style.frame = 1;
    PixelCanvas canvas(100, 60);
    canvas.fill(RGB(255, 255, 255));
    DrawContext dc;
    dc.begin(canvas.dc);
    EXPECT_EQ(name->drawWithStyle(nullptr, IntRect(0, 0, 100, 60), &style), 0);
    EXPECT_EQ(name->drawWithStyle(&dc, IntRect(5, 5, 5, 5), &style), 0);
    canvas.fill(RGB(255, 255, 255));
    name->drawWithStyle(&dc, IntRect(10, 10, 90, 50), &style);
    dc.end();
    EXPECT_EQ(canvas.at(50, 48), RGB(0, 0, 255)) << "the background";
    EXPECT_EQ(canvas.at(5, 5), RGB(255, 255, 255)) << "nothing outside";
    EXPECT_EQ(canvas.at(11, 30), RGB(0, 0, 0)) << "the frame one pixel inside";
}

TEST_F(LayoutDrawingTest, StrippedDefaultsComeBackAndATypedCaptionSurvives)
{
    ReportField* number = GetTableRegistry().find(NumberField);
    FieldElement element;
    element.applyDefaults(number);
    EXPECT_STREQ(element.caption.c_str(), "Number");
    EXPECT_STREQ(element.face.c_str(), TextStyle::defaultFace().c_str());
    FieldElement applied(element);
    element.stripDefaults(number);
    EXPECT_TRUE(element.caption.isEmpty());
    EXPECT_TRUE(element.face.isEmpty());
    EXPECT_EQ(element.minDecimals, -1);
    EXPECT_EQ(element.displayMode, 0);
    EXPECT_STREQ(element.faceName().c_str(), TextStyle::defaultFace().c_str());
    element.applyDefaults(number);
    EXPECT_STREQ(element.caption.c_str(), applied.caption.c_str());
    EXPECT_STREQ(element.face.c_str(), applied.face.c_str());
    EXPECT_EQ(element.minDecimals, applied.minDecimals);
    EXPECT_EQ(element.maxDecimals, applied.maxDecimals);
    EXPECT_EQ(element.displayMode, applied.displayMode);
    EXPECT_EQ(element.unitCode.value(), applied.unitCode.value());

    element.caption = "Pieces";
    element.face = "Arial";
    element.stripDefaults(number);
    element.applyDefaults(number);
    EXPECT_STREQ(element.caption.c_str(), "Pieces");
    EXPECT_STREQ(element.face.c_str(), "Arial");

    // The other elements keep only the face rule.
    PartDrawingElement drawing;
    drawing.face = "";
    drawing.applyDefaults(number);
    EXPECT_STREQ(drawing.face.c_str(), TextStyle::defaultFace().c_str());
    drawing.stripDefaults(number);
    EXPECT_TRUE(drawing.face.isEmpty());
}

// An old raw layout: one horizontal guide at 40 %, one vertical at 60 %, one cell from the left edge to
// the vertical guide and from the top edge to the horizontal guide showing the name field.
Bytes OldLayout(int32_t endMarker)
{
    Bytes b;
    b.i32(129).i32(1).i32(1).i32(1).f32(40.0f).f32(60.0f);
    b.i32(0).i32(-1).i32(0);  // left: default left
    b.i32(0).i32(-2).i32(0);  // top: default top
    b.i32(1).i32(0).i32(1);   // right: vertical guide 0, merge mark
    b.i32(0).i32(0).i32(0);   // bottom: horizontal guide 0
    b.i32(NameField);
    b.i32(7).i32(1).i32(0).i32(0).str("Arial").f32(1.5f).f32(2.0f).u32(0x0000FF).u32(0xFFFFFF).i32(1).i32(0).i32(1);
    b.i32(endMarker);
    return b;
}

TEST_F(LayoutDrawingTest, AnOldRawLayoutLoadsAndAsksOnceWhileADamagedOneLoadsNothing)
{
    const std::string path = archivetest::ScratchPath("old.lzn");
    String capture;
    const bool was = SetUnattended(true, &capture);
    archivetest::WriteFileBytes(path, OldLayout(129));
    LabelLayout layout;
    ASSERT_EQ(layout.load(path.c_str()), 1);
    ASSERT_EQ(layout.cellCount(), 1);
    const LayoutCell* cell = layout.cells.at(0);
    EXPECT_EQ(cell->guides[EdgeLeft], layout.defaultGuide(EdgeLeft));
    EXPECT_EQ(cell->guides[EdgeRight], layout.verticalGuides.at(0));
    EXPECT_EQ(cell->guides[EdgeBottom], layout.horizontalGuides.at(0));
    EXPECT_EQ(cell->marks[EdgeRight], 1);
    ASSERT_NE(cell->element, nullptr);
    EXPECT_STREQ(cell->element->face.c_str(), "Arial");
    EXPECT_EQ(cell->element->bold, 1);
    EXPECT_DOUBLE_EQ(cell->element->size.y, 2.0);
    EXPECT_EQ(cell->element->frame, 1);
    const std::string asked = capture.c_str();
    size_t questions = 0;
    for (size_t at = asked.find("File Version conflict"); at != std::string::npos; at = asked.find("File Version conflict", at + 1))
        ++questions;
    EXPECT_EQ(questions, 1u);
    // Yes saved it anew: it reads back as a layout file without asking.
    LabelLayout again;
    capture = "";
    ASSERT_EQ(again.load(path.c_str()), 1);
    EXPECT_EQ(again.cellCount(), 1);
    EXPECT_EQ(std::string(capture.c_str()).find("File Version conflict"), std::string::npos);

    struct Damaged {
        const char* what;
        Bytes bytes;
    };
    Bytes full = OldLayout(129);
    Bytes cut;
    cut.v.assign(full.v.begin(), full.v.begin() + 60);
    Bytes huge;
    huge.i32(129).i32(0x7FFFFFFF).i32(0x7FFFFFFF).i32(0x7FFFFFFF);
    const std::vector<Damaged> damaged{{"wrong end marker", OldLayout(128)}, {"cut short", cut}, {"huge counts", huge}};
    for (const Damaged& d : damaged) {
        archivetest::WriteFileBytes(path, d.bytes);
        LabelLayout read;
        read.horizontalGuides.insertAt(new LayoutGuide(10));
        EXPECT_EQ(read.load(path.c_str()), 0) << d.what;
        EXPECT_EQ(read.cellCount(), 0) << d.what;
        EXPECT_EQ(read.horizontalGuides.count(), 0) << d.what;
    }
    SetUnattended(was);
}

TEST_F(LayoutDrawingTest, ADamagedPageFrameFailsAlsoWithoutReporting)
{
    const std::string path = archivetest::ScratchPath("frame-cut.nzn");
    HeaderFooterLayout frame;
    frame.header.horizontalGuides.insertAt(new LayoutGuide(50));
    auto* cell = frame.header.cells.insertAt(new LayoutCell());
    cell->fieldId = NameField;
    cell->makeElement(nullptr);
    ASSERT_EQ(frame.save(path.c_str()), 1);
    HeaderFooterLayout whole;
    EXPECT_EQ(whole.load(path.c_str(), false), 1);

    std::string bytes = testkit::ReadBytes(path.c_str());
    Bytes damaged;
    damaged.raw(bytes.data(), bytes.size());
    // The first guide's class id made unknown.
    const size_t at = bytes.find(std::string("\x79\x07\x6C\x00", 4));
    ASSERT_NE(at, std::string::npos);
    damaged.v[at] = 0x11;
    archivetest::WriteFileBytes(path, damaged);
    HeaderFooterLayout quiet;
    EXPECT_EQ(quiet.load(path.c_str(), false), 0) << "no box, but the failure is told";

    // A file that is no archive at all: read quietly, neither the archive nor the old format says a word.
    String capture;
    const bool was = SetUnattended(true, &capture);
    archivetest::WriteFileBytes(path, Bytes().i32(77).i32(1).i32(2));
    HeaderFooterLayout junk;
    EXPECT_EQ(junk.load(path.c_str(), false), 0);
    EXPECT_EQ(junk.header.cellCount(), 0);
    EXPECT_STREQ(capture.c_str(), "");
    // Read with its errors reported, the same file shows why.
    EXPECT_EQ(junk.load(path.c_str(), true), 0);
    EXPECT_NE(std::string(capture.c_str()).find("frame-cut.nzn"), std::string::npos) << capture.c_str();
    SetUnattended(was);
}

} // namespace
