// The fields drawn into a memory bitmap, as a label or report cell draws them. The bitmap is kept as
// reports/field-cells.bmp in the build folder for a look (converted to PNG outside).

#include "database/FieldElement.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/tests/JobDevelopmentKit.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/tests/FieldDrawFixture.h"
#include "reports/tests/SavedBitmap.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {
// Two columns of 240 pixels: the left one takes the normal cells, the right one the design cells
// and the text drawn by hand.
constexpr int CellsWidth = 480;
constexpr int CellsHeight = 160;

// Rows that differ from the white background inside a cell.
int InkedRows(const uint32_t* pixels, const IntRect& cell)
{
    int rows = 0;
    for (int y = cell.top; y < cell.bottom; y++) {
        // The bitmap has a positive height, so its first row in memory is the bottom one. Cell row
        // 0 is therefore found at memory row 159.
        const uint32_t* row = pixels + (CellsHeight - 1 - y) * CellsWidth;
        // The mask leaves out the top byte of the 32-bit pixel, which carries no colour here. One
        // differing pixel is enough for a row, so the result is a number of rows and not of
        // pixels.
        for (int x = cell.left; x < cell.right; x++)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                rows++;
                break;
            }
    }
    return rows;
}
}

namespace {
// With the development fixture's materials, so the material cell has a value to show.
class ReportFieldDrawing : public jobtest::JobDevelopmentTest {};
}

TEST_F(ReportFieldDrawing, CellsShowCaptionAndValueAndInDesignModeTheName)
{
    Dictionary& dictionary = TheDictionary();
    // The dictionary is shared by the process, and texts left by another test could otherwise turn
    // up in the captions compared below.
    dictionary.clear();
    FieldDrawFixture fixture;
    // These two values make up the third expected cell, "GALV x 0.8".
    fixture.item.material = Galv;
    fixture.item.gauge = Gauge08;
    RecordContext& context = fixture.context;

    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = CellsWidth;
    info.bmiHeader.biHeight = CellsHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A DIB section gives direct access to its memory through bits, which lets the test read the
    // pixels without copying them out of GDI.
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ before = SelectObject(memory, bitmap);
    RECT all{0, 0, CellsWidth, CellsHeight};
    // InkedRows() counts whatever is not white, so the background has to be white before anything
    // is drawn.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    DrawContext dc;
    dc.begin(memory);
    FieldElement element;
    element.extraFlag = 1;   // caption first
    element.unitShown = 1;
    element.hAlign = 2;      // left
    element.vAlign = 2;      // top
    const int ids[] = {59, 29, 5};
    const char* const expectedCells[] = {"Job: Tower 7", "Quantity: 4", "Material: GALV x 0.8"};
    std::vector<IntRect> normal, design;
    for (int i = 0; i < 3; i++) {
        ReportField* field = GetTableRegistry().find(ids[i]);
        ASSERT_NE(field, nullptr) << ids[i];
        field->setContext(&context);
        // Cells are 24 high and start 26 apart. The third ends at row 76, well clear of the free
        // text at row 100.
        normal.emplace_back(0, i * 26, 240, i * 26 + 24);
        design.emplace_back(240, i * 26, 480, i * 26 + 24);
        EXPECT_TRUE(field->draw(dc, normal.back(), &element)) << ids[i];
        EXPECT_STREQ(field->cellText(&element).c_str(), expectedCells[i]) << ids[i];
        // The field is the registry's own object and not a copy, so design mode is switched off
        // again straight after the drawing.
        field->placeholder = 1;
        EXPECT_TRUE(field->draw(dc, design.back(), &element)) << ids[i];
        field->placeholder = 0;
    }
    // The free text keeps caption and value in one text and draws it whole.
    ReportField* freeText = GetTableRegistry().find(109);
    ASSERT_NE(freeText, nullptr);
    FieldElement textElement;
    textElement.extraFlag = 0;
    textElement.hAlign = 2;
    textElement.vAlign = 2;
    textElement.caption = "Total=12";
    freeText->setContext(&context);
    // The free text takes its content from the element, so prepare() has to come before draw().
    freeText->prepare(&textElement);
    const IntRect byField(0, 100, 240, 124), byHand(240, 100, 480, 124);
    EXPECT_TRUE(freeText->draw(dc, byField, &textElement));
    // The same text with the same alignment and colours, drawn beside the field's cell as the
    // pattern for the comparison below.
    dc.drawWrappedText(byHand, "Total=12", 2, 2, &textElement.textColour, &textElement.backColour);
    dc.end();
    // GDI may hold drawing calls back in a batch. They must be carried out before the pixels are
    // read directly from memory.
    GdiFlush();
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    for (int y = byField.top; y < byField.bottom; y++) {
        const uint32_t* row = pixels + (CellsHeight - 1 - y) * CellsWidth;
        // The pattern lies exactly 240 pixels to the right, so pixel x is compared with pixel x +
        // 240 of the same row.
        for (int x = 0; x < 240; x++)
            ASSERT_EQ(row[x], row[x + 240]) << "free text differs at " << x << "," << y;
    }
    // Two blank cells would also be equal, so the comparison above proves something only if there
    // is ink in the cell.
    EXPECT_GT(InkedRows(pixels, byField), 4);
    // Saved before the cell checks, so the picture is there to look at when one of them fails.
    SaveDrawnBitmap(BINARY_DIR "/reports/field-cells.bmp", bits, CellsWidth, CellsHeight);
    for (int i = 0; i < 3; i++) {
        EXPECT_GT(InkedRows(static_cast<const uint32_t*>(bits), normal[i]), 4) << ids[i];
        EXPECT_GT(InkedRows(static_cast<const uint32_t*>(bits), design[i]), 4) << ids[i];
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the earlier one is
    // put back first.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    dictionary.clear();
}
