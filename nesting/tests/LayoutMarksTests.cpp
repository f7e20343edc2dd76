// Marking texts of a layout: label lines from the machine's label fields, their placement on an
// "AUTOTEXT" template or inside the part, running numbers, and the labels turned into mark islands.

#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/tests/ViewTestKit.h"
#include "geometry/TextElement.h"
#include "nesting/NestLayout.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <memory>
#include <string>
#include <vector>

namespace nesttest {
namespace {

// These tests run a NestLayout against a small machine and compare the marks it produces. The
// fixture gives the machine one marking tool table, and tests that place marks add the text height
// they need and put a part with known label fields into the job. rebuildMarks does the main work:
// for the Label kind it writes label lines and numbers into the layout's marks, and called with 2
// it turns those labels into mark islands. FromPart marks are the part's own texts, among them the
// templates that labels are placed on. The last test needs no machine and draws two marks on a
// canvas.
class LayoutMarksTest : public NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        machine.markingTextOn = 1;
        marker = new ToolTable();
        marker->name = "Marker";
        marker->stem = "MT4";
        machine.toolTables.insertAt(marker);
    }
    void TearDown() override
    {
        // The metric hook is global, so one set by the number test would otherwise reach the tests
        // that run after it.
        TheGeometryHooks().isMetric = nullptr;
        NestingTest::TearDown();
    }
    // Inserts a further height entry and does not replace an earlier one, so call it once per
    // test.
    void setHeight(double h) { marker->tools.insertAt(new Tool("TI22", "height", h, ToolKindNumber)); }

    // A part of the given size whose item carries the label fields.
    JobPart* labelledPart(double w, double h)
    {
        auto* item = new JobItem;
        item->itemName = "Elbow";
        item->orderNumber = "o-17";
        item->notes = "rush";
        item->pallet = "p3";
        auto* geometry = new Part;
        geometry->appendIsland(PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(w, h), Point3(0, h)}, 1));
        auto* part = new JobPart(item, geometry, 0, 0, 1, 5, 0);
        part->number = 1;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        // The item now belongs to the fixture's job and the part to the item, so callers only
        // borrow this pointer.
        return part;
    }
    // Keeps the order of the marks list, which callers compare. Marks whose element is no
    // TextElement are skipped by the cast, so the result can be shorter than the number of marks
    // of that kind.
    static std::vector<std::string> Texts(const NestLayout& layout, int kind)
    {
        std::vector<std::string> out;
        for (LayoutMark* mark : layout.marks)
            if (mark->kind == kind)
                if (auto* t = dynamic_cast<TextElement*>(mark->element))
                    out.push_back(t->text.c_str());
        return out;
    }

    Machine machine;
    ToolTable* marker = nullptr;   // the machine's
};

TEST_F(LayoutMarksTest, LabelLinesFollowTheFieldCodes)
{
    JobPart* part = labelledPart(400, 300);
    NestLayout layout(part, Point3(), 0);
    layout.parts.entries.at(0)->count = 1;
    // A negative code keeps its line open and a positive one ends it: -3, 4 gives "ELBOW, O-17",
    // and -7 then starts the next line. A field without text still gets its separator, as -20
    // shows. Codes 9 and 10 put no text into a line, yet 10 does end an open one.
    struct Case {
        std::vector<int32_t> codes;
        std::vector<std::string> lines;
    } cases[] = {
        {{-3, 4, -7, 6}, {"ELBOW, O-17", "RUSH, P3"}},
        {{-3, -20, 4}, {"ELBOW, , O-17"}},
        {{9}, {}},
        {{-3, 10, 4}, {"ELBOW", "O-17"}},
        {{11, 14}, {"", ""}},
    };
    for (const Case& c : cases) {
        machine.markingTextItems = c.codes;
        std::vector<String> lines;
        EXPECT_EQ(layout.composeLabelLines(0, nullptr, machine, lines), int(c.lines.size()));
        std::vector<std::string> got;
        for (const String& l : lines)
            got.push_back(l.c_str());
        EXPECT_EQ(got, c.lines) << c.codes.size();
    }
    // Code 14 gave an empty line in the table, where no job was passed. With the job it gives the
    // header's name, in upper case like the item's fields.
    job.header.name = "Mill";
    machine.markingTextItems = {14};
    std::vector<String> lines;
    ASSERT_EQ(layout.composeLabelLines(0, &job, machine, lines), 1);
    EXPECT_STREQ(lines[0].c_str(), "MILL");
}

TEST_F(LayoutMarksTest, AnAutoTextTemplatePlacesTheLinesOfEachCopy)
{
    setHeight(10);
    machine.markingTextItems = {-3, 4, -7, 6};
    JobPart* part = labelledPart(400, 300);
    auto* label = new Island(IslandOpen);
    auto* path = new IslandPath("MT", 0);
    path->elements.insertAt(new TextElement("AutoText", 200, 150, 10, 0, 0, 1));
    label->appendPath(path);
    part->geometry->appendIsland(label);
    // Two entries of the same part: each copy takes its own template, the second a pitch further up.
    NestLayout layout(part, Point3(), 0);
    layout.parts.entries.at(0)->count = 1;
    layout.parts.add(part, 1);
    // Moves the second copy's template from y 150 to y 650.
    layout.pitch = 500;
    // The layout must hold one FromPart text per copy once this has run; these are the templates
    // for the label step. The returned part is the caller's to delete.
    std::unique_ptr<Part> built(layout.buildPart(OutputWithTools, nullptr, nullptr));
    ASSERT_EQ(Texts(layout, LayoutMark::FromPart).size(), 2u);

    EXPECT_EQ(layout.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 0, 0), 4);
    EXPECT_EQ(Texts(layout, LayoutMark::Label), (std::vector<std::string>{"ELBOW, O-17", "RUSH, P3", "ELBOW, O-17", "RUSH, P3"}));
    std::vector<Point3> at;
    for (LayoutMark* mark : layout.marks)
        if (mark->kind == LayoutMark::Label) {
            auto* t = static_cast<TextElement*>(mark->element);
            at.push_back(Point3(t->x, t->y));
        }
    ASSERT_EQ(at.size(), 4u);
    // The two lines lie 12 apart around the template's y of 150, at 150 + 6 and 150 - 6. The
    // second copy adds the pitch of 500, giving 656 and 644.
    EXPECT_NEAR(at[0].y, 156, 1e-9);
    EXPECT_NEAR(at[1].y, 144, 1e-9);
    EXPECT_NEAR(at[2].y, 656, 1e-9);
    EXPECT_NEAR(at[3].y, 644, 1e-9);
    EXPECT_NEAR(at[0].x, 200, 1e-9);
    // Rebuilding keeps one set.
    built.reset(layout.buildPart(OutputWithTools, nullptr, nullptr));
    // Four again and not eight, so the Label marks of the first run were replaced.
    EXPECT_EQ(layout.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 0, 0), 4);
    EXPECT_EQ(Texts(layout, LayoutMark::Label).size(), 4u);
}

TEST_F(LayoutMarksTest, WithoutATemplateTheLabelGoesInsideThePart)
{
    machine.markingTextItems = {3};
    setHeight(5);
    marker->tools.insertAt(new Tool("TI45", "width", 1.0, ToolKindNumber));
    JobPart* part = labelledPart(400, 300);
    // Standing at x 1000, the 400 wide part covers 1000 to 1400; the bounds below show that the
    // label moved with the layout.
    NestLayout layout(part, Point3(1000, 0), 0);
    layout.parts.entries.at(0)->count = 1;
    ASSERT_EQ(layout.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 0, 0), 1);
    auto* t = static_cast<TextElement*>(layout.marks.at(0)->element);
    // The height comes from the TI22 entry and the width factor from TI45.
    EXPECT_EQ(t->height, 5);
    EXPECT_EQ(t->widthFactor, 1.0);
    EXPECT_GT(t->x, 1000);
    EXPECT_LT(t->x, 1400);
    EXPECT_GT(t->y, 0);
    EXPECT_LT(t->y, 300);

    // A label longer than the part both ways gives no mark.
    JobPart* small = labelledPart(20, 15);
    NestLayout tiny(small, Point3(), 0);
    tiny.parts.entries.at(0)->count = 1;
    EXPECT_EQ(tiny.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 0, 0), 0);
    EXPECT_EQ(tiny.marks.count(), 0);

    // The labelling switch off: nothing, numbers neither.
    machine.markingTextOn = 0;
    machine.markingTextItems = {3, 9};
    // The layout still holds the label from the first rebuild, so the count of 0 also shows that a
    // switched-off rebuild removes old marks.
    EXPECT_EQ(layout.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 0, 0), 0);
    EXPECT_EQ(layout.marks.count(), 0);
}

TEST_F(LayoutMarksTest, NumbersAndTheirDefaultHeights)
{
    setHeight(7);
    JobPart* part = labelledPart(400, 300);
    NestLayout layout(part, Point3(), 0);
    layout.parts.entries.at(0)->count = 1;
    // With 100 and 4 as the last two arguments, code 9 gives 5 and code 10 gives 105. When -9 and
    // 10 stand together there is still one mark, and it carries code 10's number.
    struct Case {
        std::vector<int32_t> codes;
        const char* number;
    } cases[] = {{{10}, "105"}, {{9}, "5"}, {{-9, 10}, "105"}};
    for (const Case& c : cases) {
        machine.markingTextItems = c.codes;
        ASSERT_EQ(layout.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 100, 4), 1);
        EXPECT_EQ(Texts(layout, LayoutMark::Label), std::vector<std::string>{c.number});
    }
    // A tool without a text height is no marking tool; the numbers then take the units' own height.
    Machine bare;
    bare.markingTextOn = 1;
    bare.markingTextItems = {9};
    auto* printer = new ToolTable();
    printer->name = "Printer";
    printer->stem = "PT1";
    // The entry exists but its value is 0, which must count the same as having no height.
    printer->tools.insertAt(new Tool("TI22", "height", 0, ToolKindNumber));
    bare.toolTables.insertAt(printer);
    EXPECT_EQ(MarkingToolOf(bare), nullptr);
    for (bool metric : {true, false}) {
        // The unary plus turns each lambda into a plain function pointer, so both branches have
        // the type the hook stores.
        TheGeometryHooks().isMetric = metric ? +[] { return true; } : +[] { return false; };
        // Clears the marks left by the cases above or by the previous round, so that at(0) below
        // is the mark just added.
        layout.marks.deleteAllObjects();
        ASSERT_EQ(layout.addNumberMarks(bare, 0, 0), 1);
        EXPECT_EQ(static_cast<TextElement*>(layout.marks.at(0)->element)->height, metric ? 12.0 : 0.5);
    }
}

TEST_F(LayoutMarksTest, LabelsBecomeMarkIslands)
{
    setHeight(10);
    machine.markingTextItems = {3};
    JobPart* part = labelledPart(400, 300);
    NestLayout layout(part, Point3(), 0);
    layout.parts.entries.at(0)->count = 1;
    ASSERT_EQ(layout.rebuildMarks(LayoutMark::Label, nullptr, &machine, false, 0, 0), 1);
    // Needs the Label run before it, since the islands are made from those marks. The argument
    // true asks for text output.
    EXPECT_EQ(layout.rebuildMarks(2, nullptr, &machine, true, 0, 0), 1);
    ASSERT_EQ(layout.markIslands.count(), 1);
    // The island's path takes the stem of the marking tool table as its name.
    EXPECT_STREQ(layout.markIslands.at(0)->path(0)->name.c_str(), "MT4");
    EXPECT_EQ(layout.markIslandCounts.count(), 1);
    // Without a text output the labels are strokes of the installed font: none in a database without one.
    EXPECT_EQ(layout.rebuildMarks(2, nullptr, &machine, false, 0, 0), 0);
    // The island from the previous call is gone too: a run that yields nothing still clears the
    // list.
    EXPECT_EQ(layout.markIslands.count(), 0);
}

// Labels are drawn in the marking colour, the part's own texts are not, and the context is left as found.
TEST(LayoutMarksDrawing, LabelsInTheMarkingColour)
{
    Canvas canvas(120, 80);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 0, 79);
    const Colour red(255, 0, 0);
    TestColours colours;
    colours.set("MT", red);
    NestLayout layout;
    layout.addMark(LayoutMark::Label, new LineElement(10, 10, 90, 10), 0);
    layout.addMark(LayoutMark::FromPart, new LineElement(10, 50, 90, 50), 0);
    // Read before drawing, to be compared afterwards: a pen left behind or a text colour not
    // restored would show up.
    const int pens = canvas.dc().penCount();
    const Colour text = canvas.dc().textColor();
    layout.drawMarks(view, &colours);
    // The view puts y 0 on pixel row 79, so the label at y 10 is on row 69 and the part's line at
    // y 50 on row 29. Column 50 is the middle of both lines.
    EXPECT_TRUE(InkNear(canvas, 50, 69, red));
    EXPECT_FALSE(InkNear(canvas, 50, 29, red, 2));
    EXPECT_EQ(canvas.dc().penCount(), pens);
    EXPECT_FALSE(canvas.dc().textColor().notEquals(text));
}

} // namespace
} // namespace nesttest
