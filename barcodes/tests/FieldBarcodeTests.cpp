// A report field whose element asks for a barcode: with the drawing installed it gives the pixels of
// DrawBarcode with the shop's settings adjusted from the style; with no barcode chosen, or without the
// drawing, it shows its text; in design mode the sample "1234".

#include "barcodes/BarcodeSettings.h"
#include "barcodes/DrawBarcode.h"
#include "barcodes/FieldBarcode.h"
#include "barcodes/tests/BarcodeTestKit.h"
#include "database/FieldElement.h"
#include "database/ReportField.h"
#include "database/tests/DatabaseTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace barcodetest;

class PartNumberField : public ReportField {
public:
    PartNumberField() : ReportField(20, "Item No.", "", 0) {}
    void valueText(String& out, int, int, UnitCode, int) const override { out = "PART-0042"; }
};

class FieldBarcode : public barcodetest::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        InstallBarcodeDrawing();
        BarcodeSettingsOf(*db).type = BarcodeCode128;
        element.barcode = 1;
        element.extraFlag = 0;
        element.face = "Arial";
    }
    // The field drawn as a layout draws it.
    void drawField(Canvas& canvas)
    {
        field.drawWithStyle(&canvas.dc, rect, &element);
    }
    CurrentFolder here{LibraryFolder()};
    PartNumberField field;
    FieldElement element;
    const IntRect rect{20, 20, 980, 380};
};

TEST_F(FieldBarcode, GivesThePixelsOfDrawBarcodeWithTheStyledSettings)
{
    Canvas drawn(1000, 400), expected(1000, 400);
    drawField(drawn);
    const BarcodeSettings styled = BarcodeSettingsForStyle(BarcodeSettingsOf(*db), element);
    EXPECT_EQ(DrawBarcode(expected.dc, rect, "PART-0042", "Item No.", styled, &element.textColour,
                          &element.backColour, {element.hAlign, element.vAlign}), 0);
    EXPECT_GT(expected.darkCount(rect), 1000);
    EXPECT_TRUE(drawn.samePixels(expected));
    // The style's character size makes the bars: 16 times its height in points, its width the module.
    EXPECT_EQ(styled.barHeight, 16.0);
    EXPECT_EQ(styled.widthFactor, 1.0);
    EXPECT_EQ(styled.fontSize, 10);
    EXPECT_STREQ(styled.fontName.c_str(), "Arial");
}

TEST_F(FieldBarcode, DesignModeShowsTheSample)
{
    Canvas drawn(1000, 400), expected(1000, 400);
    field.placeholder = 1;
    drawField(drawn);
    const BarcodeSettings styled = BarcodeSettingsForStyle(BarcodeSettingsOf(*db), element);
    DrawBarcode(expected.dc, rect, "1234", "Item No.", styled, &element.textColour, &element.backColour,
                {element.hAlign, element.vAlign});
    EXPECT_TRUE(drawn.samePixels(expected));
}

TEST_F(FieldBarcode, WithoutABarcodeTypeOrTheDrawingItShowsItsText)
{
    Canvas text(1000, 400);
    element.barcode = 0;
    drawField(text);
    element.barcode = 1;
    EXPECT_GT(text.darkCount(rect), 0);
    for (int type : {int(NoBarcode), int(BarcodeDiscrete), 99}) {
        BarcodeSettingsOf(*db).type = type;
        Canvas drawn(1000, 400);
        drawField(drawn);
        EXPECT_TRUE(drawn.samePixels(text)) << type;
    }
    BarcodeSettingsOf(*db).type = BarcodeCode128;
    TheDatabaseHooks().drawFieldBarcode = nullptr;
    Canvas drawn(1000, 400);
    drawField(drawn);
    EXPECT_TRUE(drawn.samePixels(text));
}

}  // namespace
