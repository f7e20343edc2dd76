// A part report over a sheet of the sections of a split part: each row carries its split's group through the
// record context, as the nesting and the jobs hook it up; a part never split carries none.

#include "ReportKit.h"

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "framework/DrawContext.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartGroup.h"
#include "layouts/ListReport.h"
#include "nesting/NestingClasses.h"
#include "nesting/Sheet.h"
#include "reports/PictureElements.h"
#include "reports/fields/PartGroupField.h"
#include "reports/fields/PartGroupPictureField.h"
#include "reports/tests/SavedBitmap.h"
#include "tables/machines/RectangleParts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Sets up a job with one panel cut into three sections and one uncut part, lays all four on a
// sheet and checks what reaches the report fields through the record context. The sections share
// one PartRef holding the whole panel's geometry. The installed hooks set the row's partGroup when
// setLayout picks a layout, and the text and picture fields take their results from that row. The
// hooks are global, so they are saved before the installs and put back in TearDown.
Part* Rectangle(double left, double width, double height, const char* name)
{
    Part* part = MakeRectanglePart(Extent::fromBounds(left, 0, left + width, height), IslandOuter, "CT", 0);
    part->name = name;
    return part;
}

class PartGroupRows : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // Copied before the two installs below, which change this shared object; a copy taken
        // later would carry the test's hooks into whatever runs next.
        saved = TheRecordContextHooks();
        InstallSheetRecordContext();
        InstallPartGroupContext();
        // Ids 111 and 115 are the ones that column() passes to its FilterTerm. The picture field
        // 110 is not registered, as its test constructs it directly.
        GetTableRegistry().add(new PartGroupField(111, "Member", "Member", 0));
        GetTableRegistry().add(new PartGroupField(115, "Whole part", "Whole part", 0));

        // A 1200 x 400 panel split into three 400 wide sections, and a part of another item never split.
        panel = addItem("Panel");
        auto* root = panel->partRefs.insertAt(new PartRef());
        root->geometry = Rectangle(0, 1200, 400, "Side panel");
        root->extras.insertAt(new Persistent());
        root->number = 1;
        root->pieceCount = 3;   // the sections read "1-1" to "1-3"
        for (int i = 0; i < 3; ++i) {
            // The sections start at 0, 400 and 800, so side by side they cover the root's 1200
            // exactly.
            JobPart* section = addPart(panel, Rectangle(400.0 * i, 400, 400, "Section"));
            // The pointer to the same root is what makes the three one split; the plain part is
            // not given this root.
            section->partRef = root;
            sections.push_back(section);
        }
        plain = addPart(addItem("Plain"), Rectangle(0, 300, 200, "Plain"));

        // Laid out of order: the member number is the section's place in its item, not on the sheet.
        auto* sheet = new Sheet(0, 0, Rectangle(0, 3000, 1500, "S1"), nullptr, nullptr);
        job.sheets.insertAt(sheet, -1);
        const double x[] = {100, 600, 1100, 1700};
        // The third section is laid first, so the first report row has to read "3/3" rather than
        // "1/3".
        JobPart* laid[] = {sections[2], sections[0], sections[1], plain};
        for (int i = 0; i < 4; ++i)
            ASSERT_GT(sheet->layouts.addLayout(laid[i], Point3(x[i], 300), 0, true, 1, 0, 1), 0);
    }
    void TearDown() override
    {
        TheRecordContextHooks() = saved;
        ReportFixture::TearDown();
    }
    JobItem* addItem(const char* name)
    {
        auto* item = new JobItem;
        item->itemName = name;
        item->quantity = 1;
        job.items.insertAt(item, -1);
        return item;
    }
    JobPart* addPart(JobItem* item, Part* geometry)
    {
        auto* part = new JobPart(item, geometry, 0, 0, 1, 1, 0);
        // Parts are numbered in the order they are added to their item, so the panel's sections
        // keep the order 1, 2, 3 however they are laid.
        part->number = ++item->partCount;
        item->parts.insertAt(part);
        return part;
    }
    std::vector<std::string> column(int fieldId)
    {
        ListReport report(&job);
        report.sections.insertAt(new ColumnSet())->columns.insertAt(new FilterTerm(fieldId));
        report.runParts(nullptr, 0, -1);
        std::vector<std::string> out;
        // Row 0 is passed over; the four laid parts account for the rows from 1 on.
        for (int r = 1; r < report.rows.count(); ++r)
            out.push_back(report.rows.at(r)->columns.at(0)->text.c_str());
        return out;
    }

    Job job;
    JobItem* panel = nullptr;
    std::vector<JobPart*> sections;
    JobPart* plain = nullptr;
    RecordContextHooks saved;
};

TEST_F(PartGroupRows, EachSectionShowsItsPlaceAndTheWholePart)
{
    EXPECT_EQ(column(111), (std::vector<std::string>{"3/3", "1/3", "2/3", ""}));
    EXPECT_EQ(column(115), (std::vector<std::string>{"Side panel", "Side panel", "Side panel", ""}));

    RecordContext row(&job);
    // The sheet has to be set first, because the next line finds the layout through row.sheet.
    row.setSheet(static_cast<Sheet*>(job.sheets.at(0)));
    row.setLayout(row.sheet->layoutAt(1), 0);
    // Stops the test here on null, since the next lines dereference the group.
    ASSERT_NE(row.partGroup, nullptr);
    EXPECT_EQ(row.partGroup->memberNumber, 1);
    EXPECT_EQ(row.partGroup->item, panel);
    // The members come in the item's order, although the sheet holds the third section first.
    EXPECT_EQ(row.partGroup->members, (std::vector<const JobPart*>{sections[0], sections[1], sections[2]}));
    row.setLayout(row.sheet->layoutAt(3), 0);
    EXPECT_EQ(row.partGroup, nullptr) << "a part never split";
    PartGroupField member(111, "Member", "", 0);
    member.setContext(&row);
    // Without a group the number is 0, while the report column shows an empty text.
    EXPECT_EQ(member.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 0);
    row.setLayout(nullptr, -1);
    EXPECT_EQ(row.partGroup, nullptr);
}

// Field 110 of each row: the whole panel in grey under its three sections; nothing for the plain part.
TEST_F(PartGroupRows, TheGroupPictureDrawsTheWholePartUnderItsSections)
{
    constexpr int cell = 200, height = 100;
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 4 * cell;
    // A negative height stores the rows from the top down, so pixel() can index them as y * width
    // + x from the top left corner.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 4 * cell, height, WHITENESS);
    {
        DrawContext dc;
        dc.begin(memory);
        dc.setScale(4, 4);
        PartDrawingElement element;
        element.annotationsShown = 0;
        element.startMarks = 0;
        RecordContext row(&job);
        row.setSheet(static_cast<Sheet*>(job.sheets.at(0)));
        PartGroupPictureField picture(110, "Group", "Group", 3);
        picture.setContext(&row);
        const bool drawn[] = {true, true, true, false};
        for (int i = 0; i < 4; ++i) {
            row.setLayout(row.sheet->layoutAt(i), 0);
            EXPECT_EQ(picture.draw(dc, IntRect(i * cell, 0, (i + 1) * cell, height), &element), drawn[i]) << i;
            // Without a group this field gives -1, unlike the member number field, which gives 0.
            EXPECT_EQ(picture.numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), drawn[i] ? 3 : -1) << i;
        }
        dc.end();
    }
    // GDI may still hold drawing calls in its batch; they must reach the bitmap before its memory
    // is read directly.
    GdiFlush();
    // Each group cell holds black section edges and the grey whole part; the plain part's cell stays white.
    const auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(bits)[y * 4 * cell + x] & 0xFFFFFF; };
    for (int i = 0; i < 4; ++i) {
        int black = 0, other = 0;
        for (int y = 0; y < height; ++y)
            for (int x = i * cell; x < (i + 1) * cell; ++x) {
                // pixel() masks off the high byte, which is no part of the colour, so black is
                // exactly 0 and white exactly 0xFFFFFF.
                const uint32_t p = pixel(x, y);
                black += p == 0;
                other += p != 0 && p != 0xFFFFFF;
            }
        // A cell has 200 x 100 = 20000 pixels; more than 50 black ones count as drawn edges, and
        // the plain part's cell must stay at or below that.
        EXPECT_EQ(black > 50, i < 3) << i;
        if (i == 3)
            EXPECT_EQ(other, 0);
    }
    SaveDrawnBitmap(BINARY_DIR "/layouts/picture-part-group-rows.bmp", bits, 4 * cell, -height);
    // The bitmap can't be deleted while it is selected into the DC, so the old one goes back
    // first. The file is saved before this, because the pixel memory goes away with the bitmap.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace
