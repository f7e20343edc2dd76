// One machine table as the user sees it, in the three looks of the grid: a current cell with its editor, a
// disabled cell (etched in the raised look), own colours, a check column and the tip of a heading too
// long for its column. With SCREENSHOT_DIR set the display is saved as multibox-style0.png, -style1.png
// and -style2.png.

#include "MultiboxTestKit.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/tests/PixelTools.h"

#include <gtest/gtest.h>

namespace {

// A 13 x 13 check box, ticked or not, drawn at run time.
Bitmap* checkBox(bool ticked)
{
    DrawContext screen;
    Bitmap* box = Bitmap::constructCompatible(IntPoint(13, 13), &screen);
    DrawContext paint(DrawContext::Compatible, &screen);
    paint.begin();
    HGDIOBJ old = SelectObject(paint.hdc(), box->hbitmap());
    Brush white(Colour(255, 255, 255));
    paint.fillRect(IntRect(0, 0, 13, 13), &white);
    Brush black(Colour(0, 0, 0));
    paint.frameRect(IntRect(0, 0, 13, 13), &black);
    if (ticked) {
        Pen tick(Colour(0, 0, 0), 0, 2);
        paint.pushPen(&tick);
        paint.line(IntPoint(3, 6), IntPoint(5, 9));
        paint.line(IntPoint(5, 9), IntPoint(10, 3));
        paint.popPen();
    }
    SelectObject(paint.hdc(), old);
    paint.end();
    return box;
}

struct Machine {
    String name;
    double thickness;
    int material;
    Colour colour;
    int active;
};

TEST(MultiboxShowcase, OneGridInItsThreeLooksWithACurrentCellADisabledCellAndAHeadingTip)
{
    ControlHostApp();
    InstallScrollBarHooks();
    OpenTestDictionary();
    ControlHost host(IntRect(30, 30, 590, 330));
    auto* grid = new Multibox(&host, LayoutRule::constructWithRect(IntRect(10, 10, 550, 250)), WS_VISIBLE, nullptr, 300);
    grid->columns.insertAt(new MultiboxColumn(8, 1, ""), -1);
    grid->columns.insertAt(new MultiboxColumn(30, -1, "Machine"), -1);
    grid->columns.insertAt(new MultiboxColumn(16, 1, "Greatest sheet thickness in millimetres"), -1);
    grid->columns.insertAt(new MultiboxColumn(22, -1, "Material"), -1);
    grid->columns.insertAt(new MultiboxColumn(12, 0, "Colour"), -1);
    grid->columns.insertAt(new MultiboxColumn(12, 0, "Active"), -1);
    Machine machines[] = {
        {"Plasma table", 12.0, 0, Colour(220, 40, 40), 1},
        {"Coil line", 1.25, 1, Colour(40, 160, 60), 1},
        {"Notcher", 2.0, 2, Colour(40, 80, 220), 0},
        {"Spare laser with a very long name", 6.0, 0, Colour(230, 180, 0), 0},
    };
    DynPtrArray<String> materials;
    for (const char* m : {"Galvanised", "Stainless", "Aluminium"})
        materials.insertAt(new String(m), -1);
    Bitmap* unticked = checkBox(false);
    Bitmap* ticked = checkBox(true);
    grid->insertRows(0, 4);
    for (int r = 0; r < 4; ++r) {
        Machine& m = machines[r];
        auto* number = new LabelCell(grid, "", -1);
        number->setLabelKind(3);
        grid->setCell(0, r, number);
        grid->setCell(1, r, new TextCell(grid, &m.name, 4 * r));
        grid->setCell(2, r, new NumberCell(grid, &m.thickness, 0.1, 25, 1, 2, 4 * r + 1));
        grid->setCell(3, r, new TextListCell(grid, &m.material, &materials, 4 * r + 2));
        grid->setCell(4, r, new ColourCell(grid, &m.colour, 4 * r + 3));
        grid->setCell(5, r, new CheckCell(grid, unticked, ticked, r, &m.active));
    }
    grid->cell(2, 2)->disable();
    grid->cell(3, 3)->setColours(Colour(255, 255, 200), Colour(160, 0, 0));
    materials.deleteAllObjects();
    host.update();
    PumpMessages(30);
    grid->setFocus();
    ASSERT_EQ(grid->setCurrentCell(CellPosition(1, 1), true), 1);
    PumpMessages(30);

    for (int look : {0, 1, 2}) {
        grid->setStyle(look);
        PumpMessages(30);
        EXPECT_TRUE(grid->isLaidOut());
        ASSERT_NE(grid->cell(1, 1)->editorWindow(), nullptr) << "the editor stays open through a new look";
        // The pointer rests on the long heading: its tip shows the whole text.
        const IntRect heading = grid->columnRect(2);
        SendMouse(0, grid->clientToScreen(IntPoint(heading.left + 10, grid->metrics().headerHeight / 2)));
        PumpMessages(250);
        const String name = String("multibox-style").plus(look == 0 ? "0" : look == 1 ? "1" : "2");
        Screenshot(name.c_str());
        SendMouse(0, grid->clientToScreen(IntPoint(2, 2)));
        PumpMessages(30);
    }
    delete grid;
    delete unticked;
    delete ticked;
}

} // namespace
