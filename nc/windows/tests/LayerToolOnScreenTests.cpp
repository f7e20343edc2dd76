// The layer tool dialog on the test display, its grid driven by messages to the cells' editors: choices
// reach the layer records on OK and not on Cancel, and the used-flag buttons disable rows. With
// SCREENSHOT_DIR set the dialog and its preview are photographed.

#include "nc/windows/tests/LayerToolKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Dictionary.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"
#include "tables/machines/DxfIndexPalette.h"

#include <windows.h>

#include <functional>

namespace {

// The pixels of the window's client area in that colour, read back from the screen.
int PreviewPixelsOf(HWND window, Colour colour)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RECT r;
    GetClientRect(window, &r);
    PixelCanvas canvas(r.right, r.bottom);
    HDC screen = GetDC(window);
    BitBlt(canvas.dc, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    int count = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            count += canvas.at(x, y) == colour.value;
    return count;
}

class LayerToolOnScreen : public layertools::LayerToolTest {
protected:
    void SetUp() override
    {
        LayerToolTest::SetUp();
        OpenTestDictionary();
        ControlHostApp()->loadImageCache();
    }
    void TearDown() override
    {
        PumpMessages(5);
        LayerToolTest::TearDown();
    }

    // The steps that pick the entry of the cell's list as the user does: the cell made current, then its
    // combo editor told.
    static void pick(ModalScript& script, LayerToolDialog& dialog, int column, int row, int index)
    {
        script.then([&dialog, column, row] {
            dialog.grid()->setCurrentCell(CellPosition(column, row), false);
            return true;
        });
        script.then([&dialog, column, row, index] {
            MultiboxCell* cell = dialog.grid()->cell(column, row);
            HWND combo = cell && cell->editorWindow() ? cell->editorWindow()->handle() : nullptr;
            if (!combo)
                return false;
            SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
            SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
            return true;
        });
    }
    // HOLES takes the marking table, NOTES the uncut layer; then the button ends the dialog.
    void runChoices(LayerToolDialog& dialog, int button, const std::function<void(HWND)>& look)
    {
        const int pen = toolIndex(dialog, "MT1");
        ASSERT_GT(pen, 0);
        HWND h = nullptr;
        ModalScript script;
        script.then([&] {
            h = dialog.handle();
            return h && IsWindowVisible(h);
        });
        pick(script, dialog, LayerToolDialog::ColumnTool, 1, pen);
        pick(script, dialog, LayerToolDialog::ColumnAssignment, 2, 3);
        script.then([&] {
            dialog.grid()->setCurrentCell(CellPosition(LayerToolDialog::ColumnName, 0), true);
            return true;
        });
        script.then([&] {
            PumpMessages(20);
            look(h);
            ClickItem(h, button);
            return true;
        });
        script.start();
        dialog.run(1);
        EXPECT_FALSE(script.timedOut());
    }
    static int toolIndex(const LayerToolDialog& dialog, const char* name)
    {
        const auto& names = dialog.editing().toolNames;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].equals(String(name)))
                return int(i);
        return -1;
    }

    ControlHost host{IntRect(20, 20, 200, 120)};
};

TEST_F(LayerToolOnScreen, ChoicesReachTheLayersOnOk)
{
    LayerToolDialog dialog(&host, layers, drawing.get(), "DUCT.DXF");
    std::string title;
    int rows = -1, outlinePixels = 0, holePixels = 0;
    runChoices(dialog, IDOK, [&](HWND h) {
        title = WindowText(h);
        rows = dialog.grid()->rowCount();
        outlinePixels = PreviewPixelsOf(dialog.preview()->handle(), DxfIndexPalette::colour(1));
        holePixels = PreviewPixelsOf(dialog.preview()->handle(), DxfIndexPalette::colour(5));
        SaveScreenshot("layer_tool_dialog");
    });
    // The outline's perimeter of 1200 drawing units fitted into the preview: hundreds of pixels.
    EXPECT_GT(outlinePixels, 400) << "the used outline layer in its red";
    EXPECT_GT(holePixels, 100) << "the hole layer in its blue";
    EXPECT_EQ(title, std::string(TheDictionary().text(8951)) + " - DUCT.DXF");
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_STREQ(layers.at(1)->tool.c_str(), "MT1");
    EXPECT_STREQ(layers.at(2)->layerRef.c_str(), "IGNORE");
    EXPECT_STREQ(layers.at(2)->tool.c_str(), "NT0") << "the uncut layer's tool came with it";
    EXPECT_EQ(layers.at(2)->colour, 8);
    EXPECT_STREQ(layers.at(0)->layerRef.c_str(), "CUT");
    EXPECT_STREQ(layers.at(0)->tool.c_str(), "CT1");
}

TEST_F(LayerToolOnScreen, CancelLeavesTheLayersAndTheButtonsDisableRows)
{
    LayerToolDialog dialog(&host, layers, drawing.get(), "DUCT.DXF");
    bool toolCellEnabled = true;
    int outlinePixels = -1;
    RECT preview{}, grid{}, button{}, ok{}, client{};
    runChoices(dialog, IDCANCEL, [&](HWND h) {
        // Resized, the preview stays above the grid and the buttons in a row beneath it.
        SetWindowPos(h, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages(20);
        SaveScreenshot("layer_tool_dialog_resized");
        auto rectOf = [&](HWND item, RECT& r) {
            GetWindowRect(item, &r);
            MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        };
        rectOf(dialog.preview()->handle(), preview);
        rectOf(dialog.grid()->handle(), grid);
        rectOf(GetDlgItem(h, LayerToolDialog::ItemNoneUsed), button);
        rectOf(GetDlgItem(h, IDOK), ok);
        GetClientRect(h, &client);
        ClickItem(h, LayerToolDialog::ItemNoneUsed);
        toolCellEnabled = dialog.grid()->cell(LayerToolDialog::ColumnTool, 0)->isEnabled();
        outlinePixels = PreviewPixelsOf(dialog.preview()->handle(), DxfIndexPalette::colour(1));
        SaveScreenshot("layer_tool_dialog_none_used");
    });
    EXPECT_LE(preview.bottom, grid.top);
    EXPECT_LE(grid.bottom, button.top);
    EXPECT_EQ(button.top, ok.top) << "one row of buttons";
    EXPECT_GT(grid.right - grid.left, client.right * 9 / 10) << "the grid takes the new width";
    EXPECT_GT(client.bottom - button.bottom, 0);
    EXPECT_LT(client.bottom - button.bottom, 30) << "the buttons at the bottom";
    EXPECT_FALSE(toolCellEnabled) << "an unused layer's cells are disabled";
    EXPECT_EQ(outlinePixels, 0) << "no layer used: nothing drawn";
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_STREQ(layers.at(1)->tool.c_str(), "");
    EXPECT_STREQ(layers.at(2)->layerRef.c_str(), "");
    EXPECT_EQ(layers.at(2)->colour, 3);
    for (const LayerToolAssignment* layer : layers)
        EXPECT_EQ(layer->enabled, 1) << layer->name.c_str();
}

} // namespace

namespace {

// The none entry picked in the assignment cell on screen: the real record of the none entry's name reaches the
// layer on OK, since the none record is marked used.
TEST_F(LayerToolOnScreen, TheNoneEntryBringsTheRealRecordOfItsNameOnOk)
{
    LayersOf(*db)->add(layertools::TableRecord(TheDictionary().text(38), "MT1", 4, LayerKindCut, 2));
    LayerToolDialog dialog(&host, layers, drawing.get(), "DUCT.DXF");
    ModalScript script;
    HWND h = nullptr;
    script.then([&] {
        h = dialog.handle();
        return h && IsWindowVisible(h);
    });
    pick(script, dialog, LayerToolDialog::ColumnAssignment, 0, 0);
    script.then([&] {
        dialog.grid()->setCurrentCell(CellPosition(LayerToolDialog::ColumnName, 1), true);
        return true;
    });
    script.then([&] {
        PumpMessages(20);
        SaveScreenshot("layer_tool_dialog_none_entry");
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_STREQ(layers.at(0)->layerRef.c_str(), TheDictionary().text(38));
    EXPECT_EQ(layers.at(0)->colour, 4);
    EXPECT_STREQ(layers.at(0)->tool.c_str(), "MT1");
    EXPECT_EQ(layers.at(0)->option1, 2);
}

} // namespace
